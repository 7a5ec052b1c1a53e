#pragma once

#include "base/ICCallback.h"

#include <QString>

// The style editor's load/save callback for the style slots:
// (css, save, slot, flag). Open (save false) loads the slot's effective sheet
// into css and sets flag when it is the built-in one; save with flag set
// deletes the current slot's user file (reset); save with flag clear writes
// css to the slot's user file. Each call makes the slot the current one.
class CCCBOpenSaveCss : public ICCallback4<bool, QString&, bool, int&, bool&> {
public:
    bool Call(QString& css, bool save, int& slot, bool& flag) override;
};
