#pragma once
// The program's one module list: what VYRK-7340 is built with, registered in
// the launchers' registry. Built into the program beside main.cpp (the shell
// library links no engine or screen library); the screens register their
// pages here as well.
class ModuleRegistry;

// Builds the test system (CTestFunctionManager) and registers its operations
// and every engine it holds, then the pages. Once, at start-up, after the GPIO
// set-up and before the main dialog runs.
void StartTestSystem(ModuleRegistry& modules);
