#pragma once

// The program's callable interfaces: one result and one, two or four
// arguments. They carry callbacks between parts (converter hooks, footnote
// sources, style storage).
template <typename R, typename A>
class ICCallback1 {
public:
    virtual R Call(A a) = 0;
    virtual ~ICCallback1() = default;
};

template <typename R, typename A, typename B>
class ICCallback2 {
public:
    virtual R Call(A a, B b) = 0;
    virtual ~ICCallback2() = default;
};

template <typename R, typename A, typename B, typename C, typename D>
class ICCallback4 {
public:
    virtual R Call(A a, B b, C c, D d) = 0;
    virtual ~ICCallback4() = default;
};
