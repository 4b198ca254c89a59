#pragma once
// The designer's editing commands on a design: shaping a panel's corners, notches and nibs,
// adding and removing transoms, switching a door's hinge side or a slider door's place. Each is
// one completed change of the shower (its own update, whose end recalculates and notifies);
// "regenerate" below means: inside that update the shower regenerates its tight measures at the
// next calculation and automatic hardware is switched on. The base-measure chains (composite
// measures) are kept consistent by the rules of each command. No Qt here: the designer tab wires
// its menus to these.

#include "core/Types.h"

namespace vardell {

class TGlassPanel;
class TShower;
class TTightMeasure;

enum class TPanelSide : int { psLeft, psRight };

// The top-left (psLeft) or top-right corner becomes a rake; regenerate. A radius held there
// before goes first, as ShowerRemoveTopCorner removes it (and a rake before a radius).
void ShowerAddRake(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide);
// The top corner becomes a radius; regenerate.
void ShowerAddRadius(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide);
// Removes the rake or radius at that top corner: its edge loses its hardware, the edge's two
// tight measures are deleted, the corner becomes square; regenerate. Nothing for a square
// corner.
void ShowerRemoveTopCorner(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide);

// Adds a notch at the bottom corner of that side (the step measure's length carried into the
// notch height; a plain fixed neighbour on that side gets a buttress/kneewall and becomes the
// selected panel).
void ShowerAddNotch(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide);
// Removes the bottom-left notch when there is one, else the bottom-right one, joining the base
// measures across that side.
void ShowerRemoveNotch(TShower& AShower, TGlassPanel& APanel);
// The base-measure chain rules the notch and nib commands follow (each inside the caller's
// update). Removing the notch on ASide: ANotchMeasure (the notch's horizontal measure, may be
// nullptr) leaves its composite and the panel's base measure joins the neighbour's across that
// side.
void ShowerJoinBaseMeasuresAcrossNotch(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide,
                                       TTightMeasure* ANotchMeasure);
// The panel's base measure leaves its composite, the rest of the chain kept consistent.
void ShowerSplitBaseMeasure(TShower& AShower, TGlassPanel& APanel);
// The panel's base measure joins the measures it meets level on either side.
void ShowerRejoinBaseMeasure(TShower& AShower, TGlassPanel& APanel);

// Gives the panel its nib kind (return 11 -> 14, side 17 -> 20, gap 2 -> 23), splitting and
// re-joining its base measure; RemoveNib turns it back.
void ShowerAddNib(TShower& AShower, TGlassPanel& APanel);
void ShowerRemoveNib(TShower& AShower, TGlassPanel& APanel);

// Adds a transom of AType (FixedTransom, OperableTransom, HeadGap) over the door ADoor, spanning
// a double door where the rules allow.
void ShowerAddTransom(TShower& AShower, TGlassPanel& ADoor, TTransomType AType);
// Removes the transom of APanel (a door carrying it or the transom panel itself; the latter's
// left door becomes the selected panel). A double transom's outage is shared by the doors' top
// lengths, half each while both are 0. Nothing when the panel has no transom.
void ShowerRemoveTransom(TShower& AShower, TGlassPanel& APanel);

// A door hinged left becomes hinged right, any other hinged left; the top rakes and radii go;
// automatic hardware on.
void ShowerSwitchDoor(TShower& AShower, TGlassPanel& APanel);
// Inverts the panel's IsInner flag.
void ShowerSwitchSliderInnerOuter(TShower& AShower, TGlassPanel& APanel);

} // namespace vardell
