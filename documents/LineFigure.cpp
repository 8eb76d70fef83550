/*
 * Turns a figure into box text, keeping blank distinct from 0.
 */
#include "LineFigure.h"

#include "DocumentRules.h"

QString LineFigure::shown() const
{
    return m_blank ? QString() : DocumentRules::plainNumber(m_value);
}
