#include "engineering/system_window.h"
#include "framework/application.h"

int main(int argc, char** argv) { return framework::RunProgram<engineering::frmMain>(argc, argv, "Engineering"); }
