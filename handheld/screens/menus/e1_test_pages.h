#pragma once
// Registers the E1 test menu, the VF-channel test menu and the termination
// setting page with the launchers' registry.
class ModuleRegistry;

void RegisterE1TestPages(ModuleRegistry& modules);
