#pragma once

#include <QString>

template <typename T> class ICTreeNode;

// The book number of a library tree leaf: a node whose "IsGUID" attribute is
// a non-zero number names its book by GUID in "NodeId", mapped through the
// catalogue (-1 for a GUID it does not know); otherwise "NodeId" is the
// decimal book number (0 when it does not parse).
int LibraryNodeBookId(ICTreeNode<QString>* node);
