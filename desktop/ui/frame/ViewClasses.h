#pragma once

struct CRuntimeClass;

// The view classes of the right-hand pane. Each view of the selection tree has its class
// here; a view whose form is not built yet shows the empty form.

// The class of a tree node's view (IDV_TIME_ENTRIES ...); nullptr for any other id.
CRuntimeClass *ViewClassForId(int nViewId);
// The empty form that stands in the pane while no database is open.
CRuntimeClass *EmptyFormClass();
