/*
 * Captures nest through one global pointer, so they must be destroyed in reverse order of
 * creation.
 */
#include "ReportPrintCapture.h"

namespace {
ReportPrintCapture *g_active = nullptr;
}

ReportPrintCapture::ReportPrintCapture()
    : m_previous(g_active)
{
    g_active = this;
}

ReportPrintCapture::~ReportPrintCapture()
{
    g_active = m_previous;
}

ReportPrintCapture *ReportPrintCapture::active()
{
    return g_active;
}
