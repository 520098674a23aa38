// Where the program's standard streams go: a console window of its own in
// debug mode, the null device otherwise.
#pragma once

// Opens a console (or uses the one the process has), points standard output
// and input at it and keeps console events from ending the program. Failures
// only lose the text meant for the console.
void OpenDebugConsole();

// Points standard output and input at the null device.
void DiscardStandardStreams();

// Lets go of the console opened for debug mode.
void CloseDebugConsole();
