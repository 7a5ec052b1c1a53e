#pragma once

#include "lists/CCFilterList.h"
#include "lists/CCVVectorList.h"

// A filtered view that owns its key cache.
template <typename T, typename K>
class CCVFilterList : public CCFilterList<T, K> {
public:
    explicit CCVFilterList(std::shared_ptr<ICList<T>> source)
        : CCFilterList<T, K>(std::move(source), std::make_shared<CCVVectorList<K>>())
    {
    }
};
