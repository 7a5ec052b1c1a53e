#pragma once

// The search library cannot fail a write cleanly: when one fails (a full
// disk the writers' own checks did not foresee) it aborts the process from
// a destructor. This ends such a process with exit code 1 and a message
// instead; the library's journal settles what was half done when the
// library is next opened.
void InstallFullDiskExit(const char* program);
