#pragma once

#include "lists/ICListener.h"

#include <functional>
#include <memory>

// An observable, index-addressed list. Reads never throw for bad indices:
// they return false or 0. Every change is announced to the subscribed
// listeners, which the list holds only weakly.
template <typename T>
class ICList {
public:
    using Reader = std::function<void(const T&)>;
    using Editor = std::function<bool(T&)>;

    virtual int Add(T&& element) = 0;
    virtual int Add(const T& element) = 0;
    virtual bool Clear() = 0;
    // Inserts other[first..last] (inclusive) at position `at`; returns the number inserted.
    virtual int InsertRange(int first, int last, const ICList<T>& other, int at) = 0;
    virtual bool Insert(int index, T&& element) = 0;
    virtual bool Insert(int index, const T& element) = 0;
    virtual int RemoveAll(const T& element) = 0;
    virtual bool RemoveAt(int index) = 0;
    virtual int GetCount() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsFixedSize() const = 0;
    virtual bool Get(int index, T& element) const = 0;
    virtual bool Set(int index, T&& element) = 0;
    virtual bool Set(int index, const T& element) = 0;
    // Calls reader with the element; true when it was called.
    virtual bool Read(int index, const Reader& reader) const = 0;
    // Calls editor with the element; the editor returns true when it changed it.
    virtual bool Modify(int index, const Editor& editor) = 0;
    virtual bool AddListener(std::shared_ptr<ICListener> listener) = 0;
    virtual ~ICList() = default;
};
