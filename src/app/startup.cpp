#include "app/startup.h"

namespace {
bool g_ready = true;
QList<QPointer<Startup>> g_instances;
} // namespace

Startup::Startup(QObject *parent) : QObject(parent) { g_instances.append(this); }

bool Startup::ready() const { return g_ready; }

void Startup::hold() { g_ready = false; }

void Startup::release()
{
    if (g_ready)
        return;
    g_ready = true;
    for (const auto &s : g_instances)
        if (s)
            emit s->readyChanged();
}
