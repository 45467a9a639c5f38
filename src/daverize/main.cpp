#include "daverize/launcher_window.h"
#include "framework/application.h"

int main(int argc, char** argv) { return framework::RunProgram<daverize::frmMain>(argc, argv, {}); }
