#pragma once
// Registers the system pages with the launchers' registry.
class ModuleRegistry;

void RegisterSystemPages(ModuleRegistry& modules);
