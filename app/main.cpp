// The one application object; the framework's entry point runs its start-up.
#include "app/tessarin_app.h"

CTessarinApp theApp;
