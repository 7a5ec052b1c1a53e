#pragma once

// LANGID of the system locale's language (1033 when the program lacks it).
int SystemLocaleLangId();
