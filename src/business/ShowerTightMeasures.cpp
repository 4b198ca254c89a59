// Generation of a design's tight measures: one measure for every site dimension that fixes its
// glass, the measures of one physical run grouped into a composite, and the list ordered from
// left to right for the measure editor.

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vardell {

namespace {

int StepsAt(const TCorner* ACorner) {
    return ACorner != nullptr ? ACorner->StepCount() : 0;
}

bool CornerIs(const TCorner* ACorner, TCornerType AType) {
    return ACorner != nullptr && ACorner->CornerType() == AType;
}

// A junction that separates the measured runs on its two sides.
bool Splits(const TJunction* AJunction) {
    return AJunction != nullptr && AJunction->SplitDimensions();
}

TEdge* EdgeOfType(const TGlassPanel& APanel, TEdgeType AType) {
    return APanel.Edges().ItemByType(AType);
}

// The base edge of a panel that faces its previous panel: the horizontal edge of a step at its
// bottom-left corner, else its bottom edge.
TEdge* BaseEdgeFacingPrev(const TGlassPanel& APanel) {
    return StepsAt(APanel.BottomLeftCorner()) > 0 ? EdgeOfType(APanel, TEdgeType::etNotchLeftHorz)
                                                  : APanel.BottomEdge();
}

// The base edge of a panel that faces its next panel.
TEdge* BaseEdgeFacingNext(const TGlassPanel& APanel) {
    return StepsAt(APanel.BottomRightCorner()) > 0 ? EdgeOfType(APanel, TEdgeType::etNotchRightHorz)
                                                   : APanel.BottomEdge();
}

// The floor under the two neighbours is at one level where they meet.
bool IsLevelJoin(const TGlassPanel& ALeft, const TGlassPanel& ARight) {
    return ALeft.NibCount() + StepsAt(ALeft.BottomRightCorner()) ==
           StepsAt(ARight.BottomLeftCorner()) + ARight.NibCount();
}

} // namespace

void TShower::GenerateTightMeasures() {
    FGenerateTightMeasuresOnCalculate = false;
    if (!HasPanel()) {
        FTightMeasures->Clear();
        return;
    }
    TGlassPanel* first = ExtremeLeftPanel();
    if (CornerIs(first->TopLeftCorner(), TCornerType::Rake)) {
        TEdge* rake = EdgeOfType(*first, TEdgeType::etRakeLeft);
        EnsureTightMeasure(TTightMeasureKind::tmkRakeLeftHorz, rake);
        EnsureTightMeasure(TTightMeasureKind::tmkRakeLeftVert, rake);
    } else if (CornerIs(first->TopLeftCorner(), TCornerType::Radius)) {
        TEdge* radius = EdgeOfType(*first, TEdgeType::etRadiusLeft);
        EnsureTightMeasure(TTightMeasureKind::tmkRadiusLeftHorz, radius);
        EnsureTightMeasure(TTightMeasureKind::tmkRadiusLeftVert, radius);
    }
    // A free-standing design keeps its left measure as the reference height.
    if (FLeftWall || !FRightWall) {
        EnsureTightMeasure(TTightMeasureKind::tmkLeft, first->LeftEdge());
    }

    const int bound = FPanels->Count();
    TGlassPanel* panel = first;
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        if (!panel->HasTransom()) {
            EnsureTightMeasure(TTightMeasureKind::tmkHead, panel->TopEdge());
        } else if (panel->IsTransomLeftDoor()) {
            // The head measure of a transom's top is the editor's to make; it joins the head run
            // like any other, so that a run goes on across a transom unless a junction splits it.
            TEdge* top = panel->TopMostEdge();
            LinkHeadComposite(GetMeasure(top), top);
        }
        if (CornerIs(panel->BottomLeftCorner(), TCornerType::Notch)) {
            EnsureTightMeasure(TTightMeasureKind::tmkNotchLeftHorz,
                               EdgeOfType(*panel, TEdgeType::etNotchLeftHorz));
            EnsureTightMeasure(TTightMeasureKind::tmkNotchLeftVert,
                               EdgeOfType(*panel, TEdgeType::etNotchLeftVert));
        }
        EnsureTightMeasure(TTightMeasureKind::tmkBase, panel->BottomEdge());
        if (CornerIs(panel->BottomRightCorner(), TCornerType::Notch)) {
            EnsureTightMeasure(TTightMeasureKind::tmkNotchRightVert,
                               EdgeOfType(*panel, TEdgeType::etNotchRightVert));
            EnsureTightMeasure(TTightMeasureKind::tmkNotchRightHorz,
                               EdgeOfType(*panel, TEdgeType::etNotchRightHorz));
        }
        if (panel->IsDoor()) {
            ApplyDefaultDoorWidth(panel);
        }
    }

    TGlassPanel* last = ExtremeRightPanel();
    if (FRightWall) {
        EnsureTightMeasure(TTightMeasureKind::tmkRight, last->RightEdge());
    }
    if (CornerIs(last->TopRightCorner(), TCornerType::Rake)) {
        TEdge* rake = EdgeOfType(*last, TEdgeType::etRakeRight);
        EnsureTightMeasure(TTightMeasureKind::tmkRakeRightHorz, rake);
        EnsureTightMeasure(TTightMeasureKind::tmkRakeRightVert, rake);
    } else if (CornerIs(last->TopRightCorner(), TCornerType::Radius)) {
        TEdge* radius = EdgeOfType(*last, TEdgeType::etRadiusRight);
        EnsureTightMeasure(TTightMeasureKind::tmkRadiusRightHorz, radius);
        EnsureTightMeasure(TTightMeasureKind::tmkRadiusRightVert, radius);
    }
    OrderTightMeasures();
}

TTightMeasure* TShower::EnsureTightMeasure(TTightMeasureKind AKind, TEdge* AEdge) {
    if (AEdge == nullptr) {
        return nullptr;
    }
    TTightMeasure* measure = GetMeasure(AEdge, AKind);
    if (measure == nullptr) {
        auto created = std::make_unique<TTightMeasure>(AKind);
        created->SetEdge(AEdge);
        measure = static_cast<TTightMeasure*>(FTightMeasures->Add(std::move(created)));
    }
    switch (AKind) {
    case TTightMeasureKind::tmkBase:
        UpdateStepMeasures(AEdge);
        LinkBaseComposite(measure, AEdge);
        break;
    case TTightMeasureKind::tmkNotchLeftHorz:
    case TTightMeasureKind::tmkNotchRightHorz:
        LinkBaseComposite(measure, AEdge);
        break;
    case TTightMeasureKind::tmkHead:
        LinkHeadComposite(measure, AEdge);
        break;
    default:
        break;
    }
    return measure;
}

void TShower::ApplyDefaultDoorWidth(TGlassPanel* APanel) {
    if (APanel == nullptr || IsSlider() || !FShowerDefaults) {
        return;
    }
    TTightMeasure* measure = GetMeasure(APanel->BottomEdge());
    if (measure == nullptr || measure->Length().NotEqual(0)) {
        return;
    }
    measure->SetLengthLocked(true);
    measure->Length().Assign(FShowerDefaults->GetDoorWidth());
}

void TShower::UpdateStepMeasures(TEdge* AEdge) {
    TGlassPanel* panel = AEdge != nullptr ? AEdge->Parent() : nullptr;
    if (panel == nullptr) {
        return;
    }
    const int bound = FPanels->Count();
    // Makes the measure of AKind on AEdge when it is needed and missing, and removes it when
    // it is there but no longer needed.
    auto keepStepMeasure = [this](TTightMeasureKind AKind, TEdge* AStepEdge, bool ANeeded) {
        if (ANeeded) {
            EnsureTightMeasure(AKind, AStepEdge);
        } else if (TTightMeasure* measure = GetMeasure(AStepEdge, AKind)) {
            FTightMeasures->Remove(measure);
        }
    };

    // A step down from a row of nibbed panels to this one.
    if (panel->HasPrev() && StepsAt(panel->BottomLeftCorner()) == 0) {
        bool needed = panel->NibCount() == 0;
        const TGlassPanel* walked = panel->Prev();
        for (int step = 0; needed && walked != nullptr && step < bound; ++step, walked = walked->Prev()) {
            needed = walked->NibCount() > 0;
        }
        keepStepMeasure(TTightMeasureKind::tmkLeftStepDown, panel->LeftEdge(), needed);
    }
    // A step up from this panel to the nibbed panels on its right, up to the next one without
    // a nib.
    if (panel->HasNext() && StepsAt(panel->BottomRightCorner()) == 0) {
        const TGlassPanel* next = panel->Next();
        bool needed = panel->NibCount() == 0 && next != nullptr && next->NibCount() > 0;
        const TGlassPanel* walked = next;
        for (int step = 0; needed && walked != nullptr && step < bound; ++step, walked = walked->Next()) {
            if (StepsAt(walked->BottomLeftCorner()) > 0) {
                needed = false;
            } else if (walked->NibCount() == 0) {
                break;
            }
        }
        keepStepMeasure(TTightMeasureKind::tmkRightStepUp, panel->RightEdge(), needed);
    }
}

namespace {

// A new composite of AKind whose only child is AFirstChild, appended to the list.
TCompositeTightMeasure* NewComposite(TShowerTightMeasureList& AList, TTightMeasureKind AKind,
                                     TTightMeasure* AFirstChild) {
    auto* composite =
        static_cast<TCompositeTightMeasure*>(AList.Add(std::make_unique<TCompositeTightMeasure>(AKind)));
    composite->Measures().Add(AFirstChild);
    return composite;
}

// The run AMeasure belongs to, or a new one of AKind that it starts.
TCompositeTightMeasure* RunOrNew(TShowerTightMeasureList& AList, TTightMeasureKind AKind,
                                 TTightMeasure* AMeasure) {
    TCompositeTightMeasure* run = AMeasure->Parent();
    return run != nullptr ? run : NewComposite(AList, AKind, AMeasure);
}

// Moves every child of AFrom, in order, to the end of ATo, and removes AFrom from the list.
void MergeComposite(TShowerTightMeasureList& AList, TCompositeTightMeasure* AFrom,
                    TCompositeTightMeasure* ATo) {
    const std::vector<TTightMeasure*> children(AFrom->Measures().begin(), AFrom->Measures().end());
    for (TTightMeasure* child : children) {
        ATo->Measures().Add(child);
    }
    AList.Remove(AFrom);
}

} // namespace

void TShower::LinkBaseComposite(TTightMeasure* AMeasure, TEdge* AEdge) {
    TGlassPanel* panel = AEdge != nullptr ? AEdge->Parent() : nullptr;
    if (AMeasure == nullptr || panel == nullptr) {
        return;
    }
    const TTightMeasureKind kind = AMeasure->Kind();
    TGlassPanel* prev = panel->Prev();
    TGlassPanel* next = panel->Next();
    const TJunction* leftJunction = panel->LeftJunction();
    const TJunction* rightJunction = panel->RightJunction();
    // The measure belongs in the run of the previous panel. A base measure behind a step at the
    // bottom-left corner stays out of that run, so a second generation keeps the runs the first
    // one made.
    const bool joinsPrev =
        prev != nullptr && kind != TTightMeasureKind::tmkNotchRightHorz && !Splits(leftJunction) &&
        (StepsAt(panel->BottomLeftCorner()) == 0 || kind == TTightMeasureKind::tmkNotchLeftHorz) &&
        IsLevelJoin(*prev, *panel);

    if (AMeasure->Parent() == nullptr) {
        // A run that still reaches across this panel from the previous one to the next is cut
        // where a junction beside it now separates the runs.
        if (prev != nullptr && next != nullptr && (Splits(leftJunction) || Splits(rightJunction))) {
            TTightMeasure* prevMeasure = GetMeasure(BaseEdgeFacingNext(*prev));
            TCompositeTightMeasure* run = prevMeasure != nullptr ? prevMeasure->Parent() : nullptr;
            if (run != nullptr) {
                const int from = run->Measures().IndexOf(GetMeasure(BaseEdgeFacingPrev(*next)));
                if (from >= 0) {
                    for (int position = run->Measures().Count() - 1; position >= from; --position) {
                        run->Measures().Remove(run->Measures()[position]);
                    }
                }
                if (Splits(leftJunction) && run->Measures().Count() < 2) {
                    FTightMeasures->Remove(run);
                }
            }
        }
        // Join the run of the previous panel.
        if (joinsPrev) {
            if (TTightMeasure* prevMeasure = GetMeasure(BaseEdgeFacingNext(*prev))) {
                TCompositeTightMeasure* run =
                    RunOrNew(*FTightMeasures, TTightMeasureKind::tmkBase, prevMeasure);
                run->Measures().Insert(run->Measures().IndexOf(prevMeasure) + 1, AMeasure);
            }
        }
        // Join the run of the next panel, or start one for it to join.
        if (kind == TTightMeasureKind::tmkNotchLeftHorz || next == nullptr || Splits(rightJunction) ||
            (StepsAt(panel->BottomRightCorner()) > 0 && kind != TTightMeasureKind::tmkNotchRightHorz) ||
            !IsLevelJoin(*panel, *next)) {
            return;
        }
        TTightMeasure* nextMeasure = GetMeasure(BaseEdgeFacingPrev(*next));
        if (nextMeasure == nullptr || AMeasure->Parent() != nullptr) {
            return;
        }
        if (TCompositeTightMeasure* run = nextMeasure->Parent()) {
            run->Measures().Insert(run->Measures().IndexOf(nextMeasure), AMeasure);
        } else if (TTightMeasure* own = GetMeasure(BaseEdgeFacingNext(*panel))) {
            NewComposite(*FTightMeasures, TTightMeasureKind::tmkBase, own);
        }
        return;
    }

    if (prev == nullptr || kind == TTightMeasureKind::tmkNotchRightHorz) {
        return;
    }
    TCompositeTightMeasure* run = AMeasure->Parent();
    TCompositeTightMeasure* prevRun = nullptr;
    if (prev->HasRightNotch()) {
        if (const TTightMeasure* notch = GetMeasure(EdgeOfType(*prev, TEdgeType::etNotchRightHorz))) {
            prevRun = notch->Parent();
        }
    }
    if (prevRun == nullptr) {
        if (const TTightMeasure* base = GetMeasure(prev->BottomEdge())) {
            prevRun = base->Parent();
        }
    }
    if (run == prevRun && !joinsPrev) {
        SplitComposite(run, AMeasure);
    } else if (run != prevRun && prevRun != nullptr && joinsPrev) {
        MergeComposite(*FTightMeasures, run, prevRun);
    }
}

void TShower::LinkHeadComposite(TTightMeasure* AMeasure, TEdge* AEdge) {
    TGlassPanel* panel = AEdge != nullptr ? AEdge->Parent() : nullptr;
    if (AMeasure == nullptr || panel == nullptr) {
        return;
    }
    TGlassPanel* prev = panel->Prev();
    TGlassPanel* next = panel->Next();
    const bool leftSplit = Splits(panel->LeftJunction());
    auto headOf = [this](const TGlassPanel* APanel) {
        return APanel != nullptr ? GetMeasure(APanel->TopMostEdge()) : nullptr;
    };

    if (AMeasure->Parent() == nullptr) {
        if (prev != nullptr && !leftSplit) {
            if (TTightMeasure* prevHead = headOf(prev)) {
                TCompositeTightMeasure* run = RunOrNew(*FTightMeasures, TTightMeasureKind::tmkHead, prevHead);
                run->Measures().Insert(run->Measures().IndexOf(prevHead) + 1, AMeasure);
            }
        }
        if (next != nullptr && !Splits(panel->RightJunction())) {
            if (TTightMeasure* nextHead = headOf(next)) {
                TCompositeTightMeasure* run = RunOrNew(*FTightMeasures, TTightMeasureKind::tmkHead, nextHead);
                if (AMeasure->Parent() == nullptr) {
                    run->Measures().Insert(run->Measures().IndexOf(nextHead), AMeasure);
                }
            }
        }
        return;
    }

    if (prev == nullptr) {
        return;
    }
    TCompositeTightMeasure* run = AMeasure->Parent();
    const TTightMeasure* prevHead = headOf(prev);
    TCompositeTightMeasure* prevRun = prevHead != nullptr ? prevHead->Parent() : nullptr;
    if (run == prevRun && leftSplit) {
        SplitComposite(run, AMeasure);
    } else if (prevRun != nullptr && run != prevRun && !leftSplit) {
        MergeComposite(*FTightMeasures, run, prevRun);
    }
}

void TShower::SplitComposite(TCompositeTightMeasure* AComposite, TTightMeasure* AMeasure) {
    if (AComposite == nullptr) {
        return;
    }
    TTightMeasureList& children = AComposite->Measures();
    const int position = children.IndexOf(AMeasure);
    if (position < 0) {
        return;
    }
    const int count = children.Count();
    if (position == 0) {
        // Nothing before it to cut off.
    } else if (position == 1) {
        // A run of one needs no composite.
        children.Remove(children[0]);
    } else if (position == count - 2) {
        // The two released measures are grouped again when generation reaches the next panel.
        children.Remove(children[count - 1]);
        children.Remove(AMeasure);
    } else if (position == count - 1) {
        children.Remove(AMeasure);
    } else {
        // The part before the measure becomes a run of its own, of the same kind.
        const std::vector<TTightMeasure*> before(children.begin(), children.begin() + position);
        auto* cut = static_cast<TCompositeTightMeasure*>(
            FTightMeasures->Add(std::make_unique<TCompositeTightMeasure>(AComposite->Kind())));
        for (TTightMeasure* child : before) {
            cut->Measures().Add(child);
        }
    }
    if (children.Count() < 2) {
        FTightMeasures->Remove(AComposite);
    }
}

void TShower::OrderTightMeasures() {
    std::vector<TTightMeasureBase*> named;
    auto name = [this, &named](const TEdge* AEdge, TTightMeasureKind AKind) {
        TTightMeasure* measure = GetMeasure(AEdge, AKind);
        // A measure is placed where it is first named: the doors under one transom name its
        // head measure twice.
        if (measure != nullptr && std::find(named.begin(), named.end(), measure) == named.end()) {
            named.push_back(measure);
        }
    };
    auto nameOnType = [&name](const TGlassPanel& APanel, TEdgeType AType, TTightMeasureKind AFirst,
                              TTightMeasureKind ASecond) {
        const TEdge* edge = EdgeOfType(APanel, AType);
        name(edge, AFirst);
        name(edge, ASecond);
    };

    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        if (CornerIs(panel->TopLeftCorner(), TCornerType::Rake)) {
            nameOnType(*panel, TEdgeType::etRakeLeft, TTightMeasureKind::tmkRakeLeftHorz,
                       TTightMeasureKind::tmkRakeLeftVert);
        } else if (CornerIs(panel->TopLeftCorner(), TCornerType::Radius)) {
            nameOnType(*panel, TEdgeType::etRadiusLeft, TTightMeasureKind::tmkRadiusLeftHorz,
                       TTightMeasureKind::tmkRadiusLeftVert);
        }
        name(panel->LeftEdge(), TTightMeasureKind::tmkLeft);
        name(panel->LeftEdge(), TTightMeasureKind::tmkLeftStepDown);
        if (panel->IsLeftDoor()) {
            if (const TTransom* transom = panel->HasTransom() ? panel->Transom() : nullptr) {
                if (const TGlassPanel* transomPanel = transom->Panel()) {
                    name(transomPanel->LeftEdge(), TTightMeasureKind::tmkTransom);
                }
            }
            name(panel->LeftEdge(), TTightMeasureKind::tmkDoor);
        }
        if (CornerIs(panel->BottomLeftCorner(), TCornerType::Notch)) {
            name(EdgeOfType(*panel, TEdgeType::etNotchLeftHorz), TTightMeasureKind::tmkNotchLeftHorz);
            name(EdgeOfType(*panel, TEdgeType::etNotchLeftVert), TTightMeasureKind::tmkNotchLeftVert);
        }
        name(panel->BottomEdge(), TTightMeasureKind::tmkBase);
        if (CornerIs(panel->BottomRightCorner(), TCornerType::Notch)) {
            name(EdgeOfType(*panel, TEdgeType::etNotchRightVert), TTightMeasureKind::tmkNotchRightVert);
            name(EdgeOfType(*panel, TEdgeType::etNotchRightHorz), TTightMeasureKind::tmkNotchRightHorz);
        }
        name(panel->RightEdge(), TTightMeasureKind::tmkRightStepUp);
        name(panel->RightEdge(), TTightMeasureKind::tmkRight);
        if (CornerIs(panel->TopRightCorner(), TCornerType::Rake)) {
            nameOnType(*panel, TEdgeType::etRakeRight, TTightMeasureKind::tmkRakeRightVert,
                       TTightMeasureKind::tmkRakeRightHorz);
        } else if (CornerIs(panel->TopRightCorner(), TCornerType::Radius)) {
            nameOnType(*panel, TEdgeType::etRadiusRight, TTightMeasureKind::tmkRadiusRightVert,
                       TTightMeasureKind::tmkRadiusRightHorz);
        }
    }
    panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        name(panel->TopMostEdge(), TTightMeasureKind::tmkHead);
    }

    // The named measures first, in the order named; the others keep their order after them.
    for (int position = 0; position < static_cast<int>(named.size()); ++position) {
        FTightMeasures->Move(FTightMeasures->IndexOf(named[static_cast<size_t>(position)]), position);
    }
    // Every composite directly before its first child.
    for (int position = 0; position < FTightMeasures->Count(); ++position) {
        const auto* composite = dynamic_cast<const TCompositeTightMeasure*>((*FTightMeasures)[position]);
        if (composite == nullptr || composite->Measures().Empty()) {
            continue;
        }
        const int child = FTightMeasures->IndexOf(composite->Measures()[0]);
        if (child >= 0 && child < position) {
            FTightMeasures->Move(position, child);
        } else if (child > position + 1) {
            // Its place lies ahead: what now stands at this position is looked at next.
            FTightMeasures->Move(position, child - 1);
            --position;
        }
    }
    for (int position = 0; position < FTightMeasures->Count(); ++position) {
        (*FTightMeasures)[position]->SetIndex(position + 1);
    }
}

} // namespace vardell
