#include "framework/application.h"
#include "security/settings_window.h"

int main(int argc, char** argv) { return framework::RunProgram<security::frmMain>(argc, argv, "Security"); }
