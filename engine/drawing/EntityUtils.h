#pragma once
// Small stateless operations on entities and blocks of the working database: the names of
// the blocks and styles they use, the unit factor of a block reference, and
// the colours of the description. Failures fold into the results: null, "", 1.0, false.
#include <string>
#include <vector>

#include "dbid.h"
#include "model/ObjectProperty.h"

class AcDbBlockReference;
class AcDbEntity;
class AcDbMLeader;
class AcDbMText;
class AcDbMline;
class AcDbText;

// Colours are those of the description (ColorSpec): one value is an ACI index (0 byblock,
// 256 bylayer, 1 to 255), three values are red, green and blue; any other length is no colour.

// The effective block name: a dynamic block shown through an anonymous block gives the
// dynamic block's own name; "" when the block cannot be opened.
std::wstring blockNameOf(AcDbBlockReference* reference);
// Metres per unit of the block's insertion units divided by those of the working
// database's INSUNITS; 1.0 for a block without units or one that cannot be opened.
double blockUnitScale(AcDbBlockReference* reference);

// Gives the entity (open for write) the colour, sub-entities included; false for a
// malformed colour, which changes nothing.
bool setEntityColor(AcDbEntity* entity, const ColorSpec& color);
// The entity has the colour: the same index, or the same RGB colour (an RGB colour never
// equals an index colour).
bool entityHasColor(const AcDbEntity* entity, const ColorSpec& color);

// Style names as the host stores them; "" when the style cannot be opened.
std::wstring textStyleNameOf(const AcDbText* text);
std::wstring mtextStyleNameOf(const AcDbMText* mtext);
std::wstring mlineStyleNameOf(const AcDbMline* mline);
std::wstring mleaderStyleNameOf(const AcDbMLeader* mleader);
