#pragma once
// Registers the network test pages with the launchers' registry.
class ModuleRegistry;

void RegisterNetworkPages(ModuleRegistry& modules);
