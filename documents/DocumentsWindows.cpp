#include "DocumentsWindows.h"

#include "platform/ui/WindowRegistry.h"

void registerDocumentsWindows(WindowRegistry &registry)
{
    // None yet: each window of this subsystem is added here as it is built.
    Q_UNUSED(registry);
}
