#pragma once

#include "lists/CCVectorList.h"

// A vector list that owns a fresh vector and is writable from birth.
template <typename T>
class CCVVectorList : public CCVectorList<T> {
public:
    CCVVectorList() { this->SetData(std::make_shared<typename CCVectorList<T>::Vector>()); }
};
