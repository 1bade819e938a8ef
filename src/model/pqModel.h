// Styles and generated pages in memory: a model owns its lines, a line its cells.
//
// Lengths are pixels at 96 dots per inch unless a name says otherwise. A model with all that it
// owns belongs to one thread at a time. It knows no window: whoever changes it repaints.
#pragma once

#include "model/cell.h"
#include "model/content.h"
#include "model/fieldText.h"
#include "model/line.h"
#include "model/model.h"
#include "model/settings.h"
#include "model/template.h"
