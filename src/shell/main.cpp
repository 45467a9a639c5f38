#include "framework/application.h"
#include "shell/bar_window.h"

int main(int argc, char** argv) { return framework::RunProgram<shell::frmMain>(argc, argv, "Shell"); }
