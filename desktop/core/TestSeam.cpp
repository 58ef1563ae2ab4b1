/*
 * Holds the replaceable hooks, one slot for each. A slot is a static inside its accessor function,
 * so it is created on first use and can be set even during the start-up of other static objects.
 * Each setter swaps in the new value and returns the old one, so a test can put back what it
 * found.
 */
#include "core/TestSeam.h"

#include <utility>

namespace TestSeam {

namespace {

TraceSink &traceSink()
{
    static TraceSink sink;
    return sink;
}

MessageBoxAnswerer &answerer()
{
    static MessageBoxAnswerer a;
    return a;
}

Clock &clock()
{
    static Clock c;
    return c;
}

// Returns a reference to the pointer itself, so that SetPrintEngine can replace it.
hvprint::PrintEngineApi *&printEngine()
{
    static hvprint::PrintEngineApi *engine = nullptr;
    return engine;
}

PrinterList &printerList()
{
    static PrinterList list;
    return list;
}

UploadStepHook &uploadHook()
{
    static UploadStepHook h;
    return h;
}

} // namespace

UploadStepHook SetUploadStepHook(UploadStepHook hook)
{
    return std::exchange(uploadHook(), std::move(hook));
}

void UploadStep(const QString &step)
{
    if (const UploadStepHook &hook = uploadHook())
        hook(step);
}

TraceSink SetTraceSink(TraceSink sink)
{
    return std::exchange(traceSink(), std::move(sink));
}

void Trace(const QString &event)
{
    if (const TraceSink &sink = traceSink())
        sink(event);
}

MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer a)
{
    return std::exchange(answerer(), std::move(a));
}

// The reference is to the slot, not to a copy: after another SetMessageBoxAnswerer it shows the
// new answerer.
const MessageBoxAnswerer &GetMessageBoxAnswerer()
{
    return answerer();
}

Clock SetClock(Clock c)
{
    return std::exchange(clock(), std::move(c));
}

hvdb::OleDate Now()
{
    // An empty std::function tests false; calling one would throw std::bad_function_call.
    if (const Clock &c = clock())
        return c();
    return hvdb::OleDate::now();
}

hvprint::PrintEngineApi *SetPrintEngine(hvprint::PrintEngineApi *engine)
{
    return std::exchange(printEngine(), engine);
}

hvprint::PrintEngineApi *GetPrintEngine()
{
    return printEngine();
}

PrinterList SetPrinterList(PrinterList list)
{
    return std::exchange(printerList(), std::move(list));
}

const PrinterList &GetPrinterList()
{
    return printerList();
}

} // namespace TestSeam
