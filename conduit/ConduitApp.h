#pragma once

// The library's application object: its one-time start-up, run on the first call of any
// entry point (a plug-in must not run it while it is being loaded).
class CConduitApp
{
public:
    // Runs InitInstance once per process; later calls return at once.
    static void Ensure();
    // The handle that stands for the module in the synchronisers' constructors.
    static void *ModuleHandle();
    // Registers the conduit's own classes that local table files name (the float field and
    // the category classes); any number of calls.
    static void RegisterConduitClasses();

private:
    // Registers the table library's classes, readies the dialog library and reads the time
    // zone of the C library.
    static void InitInstance();
};
