// The entry points of the solid-model module (built into the module only).

#include "solid3d/C3DInventor.h"
#include "solid3d/Solid3DModule.h"

extern "C" __attribute__((visibility("default"))) int qv_solid3d_interface()
{
    return qv::solid3d::kModuleInterface;
}

extern "C" __attribute__((visibility("default"))) C3DIntegrator *qv_solid3d_new_generator()
{
    return new C3DInventor;
}
