/*
 * Keeps the one registered resolver in an atomic pointer and answers null when the offer or the
 * resolver is missing.
 */
#include "sections/framework/SectUnit.h"

#include <atomic>

namespace qv {

namespace {
std::atomic<UnitAccessResolver> g_resolver{nullptr};
}

void setUnitAccessResolver(UnitAccessResolver resolver)
{
    g_resolver.store(resolver);
}

UnitAccess *unitAccessFor(COffer *offer)
{
    const UnitAccessResolver resolver = g_resolver.load();
    return offer && resolver ? resolver(offer) : nullptr;
}

} // namespace qv
