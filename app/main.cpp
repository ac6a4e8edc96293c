#include "app/MyWxApp.h"

wxIMPLEMENT_APP(quillot::MyWxApp);
