// The application: start-up, debug console and the capture frame's run.
#pragma once

#include "framework/win_app.h"

class CTessarinApp : public CWinApp {
public:
    CTessarinApp();
    ~CTessarinApp() override;

    BOOL InitInstance() override;
};
