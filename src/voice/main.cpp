#include "framework/application.h"
#include "voice/voice_window.h"

int main(int argc, char** argv) { return framework::RunProgram<voice::frmMain>(argc, argv, "Vocara"); }
