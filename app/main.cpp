/*
 * Generates the program's entry point, which creates and runs QuillotApp.
 */
#include "app/QuillotApp.h"

wxIMPLEMENT_APP(quillot::QuillotApp);
