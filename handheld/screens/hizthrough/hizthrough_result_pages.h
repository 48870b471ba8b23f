#pragma once
// Registers the monitoring and through result windows with the launchers'
// registry.
class ModuleRegistry;

void RegisterHizThroughResultPages(ModuleRegistry& modules);
