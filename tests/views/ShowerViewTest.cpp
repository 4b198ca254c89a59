/*
 * Builds small view trees from test nodes and checks what the tree answers for points, sizes,
 * extents, hits, layers, observers, debug XML and text metrics. Leaves carry settable starts,
 * rotations, layers and failures, groups carry a settable layer, and the root sits on the shower
 * layer. A leaf without a fixed start takes its place from the siblings before it, so the order in
 * which a test adds nodes decides the geometry. Drawing tests run the tree against a recording
 * canvas and compare its list of calls, including whether layer pushes and pops balance. The text
 * metrics live outside the trees, so the tests that change them share a fixture that saves them.
 */
#include "views/ShowerView.h"

#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "core/RaisedMessage.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vardell {
namespace {

using L = TLayerType;

// A leaf of a given length and height; it may start at a fixed point, name its own layer and
// draw itself as a line.
class TTestLeaf : public TkwViewObject {
public:
    TTestLeaf(TkwViewObjectBase* AOwner, double ALength, double AHeight = 0)
        : TkwViewObject(AOwner)
        , FLength(ALength)
        , FHeight(AHeight) {}

    // While unset, the start comes from the base class, which chains the leaf to the end of the
    // sibling before it. A set value takes the leaf out of that chain.
    std::optional<TPointDouble> FixedStart;
    // While unset, the base class looks the layer up through the parent, and raises when there is
    // none.
    std::optional<L> Layer;
    // Unset and 0 differ: unset falls back to Rotation(), while 0 fixes the length along X
    // whatever the base class answers.
    std::optional<double> OwnLengthRotation;
    // With the default 0 a height runs along X, just like a length; a leaf that should grow
    // upwards needs 90 here.
    double OwnHeightRotation = 0;
    bool Throws = false;
    bool ThrowsOnMeasure = false;

    std::string ClassName() const override { return "TTestLeaf"; }
    double Length() const override { return FLength; }
    double Height() const override { return FHeight; }
    double LengthRotation() const override { return OwnLengthRotation ? *OwnLengthRotation : Rotation(); }
    double HeightRotation() const override { return OwnHeightRotation; }
    TPointDouble StartPoint() const override {
        return FixedStart ? *FixedStart : TkwViewObject::StartPoint();
    }
    L LayerType() const override { return Layer ? *Layer : TkwViewObject::LayerType(); }
    // Adds nothing but the failure on request; the measuring under test is the base class's own.
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override {
        if (ThrowsOnMeasure) {
            throw EkwException("the leaf cannot be measured");
        }
        return TkwViewObject::GetMaxExtents(ACanvas);
    }
    void Draw2D(IVirtual2DCanvas& ACanvas) override {
        // Raised before the leaf pushes its layer, so a pop that is still owed at this point
        // belongs to the containers above it.
        if (Throws) {
            throw EkwException("the leaf failed");
        }
        // A push that answers false leaves nothing to undo, which is why PopLayer stands inside
        // the branch. Popping after a refused push would unbalance the canvas.
        if (ACanvas.PushLayerVisible(LayerType())) {
            ACanvas.Line(StartPoint(), EndPoint());
            ACanvas.PopLayer();
        }
    }

private:
    double FLength;
    double FHeight;
};

class TTestGroup : public TkwViewObjectContainer {
public:
    using TkwViewObjectContainer::TkwViewObjectContainer;
    // While unset, the group passes on its parent's layer, so leaves below it can inherit through
    // several levels.
    std::optional<L> Layer;
    std::string ClassName() const override { return "TTestGroup"; }
    L LayerType() const override { return Layer ? *Layer : TkwViewObjectContainer::LayerType(); }
};

// Names its own layer and so ends the lookup that starts at a leaf without a layer: such a leaf
// directly under this root is on layShower.
class TTestRoot : public TAbstractViewBase {
public:
    std::string ClassName() const override { return "TTestRoot"; }
    L LayerType() const override { return L::layShower; }
};

// The list takes the leaf over through the unique_ptr; the returned pointer is just a handle and
// dies with the tree or when the root clears it. Handing the parent to the constructor is not
// enough to join, it is Children().Add that makes the leaf a child.
TTestLeaf* AddLeaf(TkwViewObjectContainer& AParent, double ALength, double AHeight = 0) {
    return AParent.Children().Add(std::make_unique<TTestLeaf>(&AParent, ALength, AHeight));
}

// The sizes are plain differences, so AFrom has to be the lower left corner to get positive ones:
// (30, 40) to (50, 60) gives length 20 and height 20. The box stays where it is put, whatever
// siblings come before it.
TTestLeaf* AddBox(TkwViewObjectContainer& AParent, TPointDouble AFrom, TPointDouble ATo, L ALayer) {
    // A leaf from AFrom to ATo: its length runs along X, its height along Y.
    TTestLeaf* leaf =
        AParent.Children().Add(std::make_unique<TTestLeaf>(&AParent, ATo.X - AFrom.X, ATo.Y - AFrom.Y));
    leaf->FixedStart = AFrom;
    leaf->OwnLengthRotation = 0;
    leaf->OwnHeightRotation = 90;
    leaf->Layer = ALayer;
    return leaf;
}

// Without ALayer the group keeps an empty layer and inherits its parent's.
TTestGroup* AddGroup(TkwViewObjectContainer& AParent, std::optional<L> ALayer = std::nullopt) {
    TTestGroup* group = AParent.Children().Add(std::make_unique<TTestGroup>(&AParent));
    group->Layer = ALayer;
    return group;
}

// The expected values go in as left, bottom, right, top, that is the lower corner and then the
// upper one. The tolerance absorbs rounding from rotated lengths.
void ExpectBox(const TkwWorldExtents& ABox, double ALeft, double ABottom, double ARight, double ATop) {
    EXPECT_NEAR(ABox.Left, ALeft, 1e-9);
    EXPECT_NEAR(ABox.Bottom, ABottom, 1e-9);
    EXPECT_NEAR(ABox.Right, ARight, 1e-9);
    EXPECT_NEAR(ABox.Top, ATop, 1e-9);
}

// Traces one chain across two levels: 10 along X to (10, 0), 5 upwards to (10, 5), then inside the
// group 3 along and 2 up to (13, 7). The group and the root end where their last child ends.
TEST(ViewObjects, ChildrenChainEndToEnd) {
    TTestRoot root;
    TTestLeaf* first = AddLeaf(root, 10);
    TTestLeaf* second = AddLeaf(root, 5);
    // The turn is set after the leaf joined the list and still counts in the points read below.
    second->OwnLengthRotation = 90;
    TTestGroup* group = AddGroup(root);
    TTestLeaf* inner = AddLeaf(*group, 3, 2);
    inner->OwnHeightRotation = 90;

    ExpectPoint(first->StartPoint(), 0, 0);
    ExpectPoint(first->EndPoint(), 10, 0);
    ExpectPoint(second->StartPoint(), 10, 0);
    ExpectPoint(second->EndPoint(), 10, 5);
    ExpectPoint(group->StartPoint(), 10, 5);
    ExpectPoint(inner->StartPoint(), 10, 5);
    ExpectPoint(inner->EndPoint(), 13, 7);
    ExpectPoint(group->EndPoint(), 13, 7);
    ExpectPoint(root.EndPoint(), 13, 7);
    // The sizes are the group's own, measured from its start at (10, 5), not from the origin.
    EXPECT_DOUBLE_EQ(group->Length(), 3);
    EXPECT_DOUBLE_EQ(group->Height(), 2);
    ExpectPoint(root.BottomLeft(), 0, 0);
    ExpectPoint(root.TopRight(), 13, 7);
    // The root's bounds run from (0, 0) to (13, 7), so here width and height equal the coordinates
    // of the top right corner.
    EXPECT_DOUBLE_EQ(root.BoundsWidth(), 13);
    EXPECT_DOUBLE_EQ(root.BoundsHeight(), 7);
}

TEST(ViewObjects, AnEmptyContainerEndsWhereItStarts) {
    TTestRoot root;
    AddLeaf(root, 40);
    TTestGroup* empty = AddGroup(root);
    ExpectPoint(empty->StartPoint(), 40, 0);
    ExpectPoint(empty->EndPoint(), 40, 0);
    // The corners of an empty container are the origin even though it starts at (40, 0). Code that
    // joins bounds must therefore not take them for the container's position.
    for (const TPointDouble& corner :
         {empty->BottomLeft(), empty->BottomRight(), empty->TopLeft(), empty->TopRight()}) {
        ExpectPoint(corner, 0, 0);
    }
    EXPECT_EQ(empty->Length(), 0);
    EXPECT_EQ(empty->Height(), 0);
}

// Next() and Prev() wrap around: an only child is its own neighbour, and the last child's Next()
// is the first. A walk along the siblings has to stop at IsLast(), because inside a list it never
// meets a null pointer.
TEST(ViewObjects, SiblingsFormARing) {
    TTestRoot root;
    TTestLeaf* only = AddLeaf(root, 1);
    EXPECT_EQ(only->Next(), only);
    EXPECT_EQ(only->Prev(), only);
    EXPECT_TRUE(only->IsFirst());
    EXPECT_TRUE(only->IsLast());
    EXPECT_EQ(only->MyIndex(), 0);
    EXPECT_EQ(only->Parent(), &root);

    TTestLeaf* second = AddLeaf(root, 1);
    TTestLeaf* third = AddLeaf(root, 1);
    // Adding siblings changes what the first leaf answers: it stops being the last, and its Prev()
    // moves from itself to the newest leaf.
    EXPECT_EQ(only->Next(), second);
    EXPECT_EQ(third->Next(), only);
    EXPECT_EQ(only->Prev(), third);
    EXPECT_FALSE(only->IsLast());
    EXPECT_TRUE(third->IsLast());
    EXPECT_FALSE(third->IsFirst());
    EXPECT_EQ(third->MyIndex(), 2);

    // Has an owner but was never added to its list, so it has no parent, no neighbours and index
    // -1, and it starts at the origin instead of after the third leaf.
    TTestLeaf loose(&root, 1);
    EXPECT_EQ(loose.MyIndex(), -1);
    EXPECT_FALSE(loose.IsFirst());
    EXPECT_FALSE(loose.IsLast());
    EXPECT_EQ(loose.Next(), nullptr);
    EXPECT_EQ(loose.Prev(), nullptr);
    EXPECT_EQ(loose.Parent(), nullptr);
    ExpectPoint(loose.StartPoint(), 0, 0);
}

TEST(ViewObjects, AnObjectJoinsOneListOnly) {
    TTestRoot root;
    TTestGroup other(nullptr);
    TTestLeaf* leaf = AddLeaf(root, 1);
    auto again = std::unique_ptr<TTestLeaf>(leaf);
    // Joining a second list is refused because the leaf already has a parent. The refusal must
    // leave both sides as they were: nothing in the other list, and root still the parent.
    EXPECT_THROW(other.Children().Add(std::move(again)), EkwDeveloperException);
    EXPECT_EQ(other.Children().Count(), 0);
    EXPECT_EQ(leaf->Parent(), &root);
}

// The nearest ancestor that names a layer wins: the leaf in the group gets layEdge, its cousin
// directly under the root gets layShower.
TEST(ViewObjects, LayersComeFromTheParent) {
    TTestRoot root;
    TTestGroup* group = AddGroup(root, L::layEdge);
    TTestLeaf* leaf = AddLeaf(*group, 1);
    TTestLeaf* direct = AddLeaf(root, 1);
    EXPECT_EQ(leaf->LayerType(), L::layEdge);
    EXPECT_EQ(direct->LayerType(), L::layShower);
}

// An owner alone does not help the lookup, since the layer is inherited from the parent and
// neither object was added to a list. The message begins with ClassName() of the object that was
// asked.
TEST(ViewObjects, WithoutAParentTheLayerIsUndefined) {
    TTestRoot root;
    TTestLeaf owned(&root, 1);
    // Compares with the Message() of an exception built from the same text, so the check does not
    // depend on how the exception type forms its message.
    EXPECT_EQ(Message([&] { static_cast<void>(owned.LayerType()); }),
              EkwDeveloperException("TTestLeaf: Layer has not been defined!").Message());
    TTestGroup group(&root);
    EXPECT_EQ(Message([&] { static_cast<void>(group.LayerType()); }),
              EkwDeveloperException("TTestGroup: Layer has not been defined!").Message());
}

TEST(ViewObjects, ALeafOnAHiddenLayerAddsTheZeroBox) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    TTestGroup group(nullptr);
    group.Layer = L::layShower;
    AddBox(group, PointDouble(10, 10), PointDouble(20, 20), L::layShower);
    AddBox(group, PointDouble(30, 40), PointDouble(50, 60), L::layCutouts);
    // On this canvas layCutouts starts hidden, so the second box counts as (0, 0, 0, 0) instead of
    // being left out. Joined with (10, 10) to (20, 20), that pulls the lower corner to the origin,
    // while the hidden box's 50 and 60 do not show.
    ExpectBox(group.GetMaxExtents(canvas), 0, 0, 20, 20);
    EXPECT_TRUE(canvas.Balanced());

    // Both visible: no zero point is added.
    canvas.Layers().GetItem(L::layCutouts)->SetVisible(true);
    ExpectBox(group.GetMaxExtents(canvas), 10, 10, 50, 60);
}

TEST(ViewObjects, LeafExtentsLeaveNonFinitePointsOut) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    TTestGroup group(nullptr);
    group.Layer = L::layShower;
    TTestLeaf* leaf =
        group.Children().Add(std::make_unique<TTestLeaf>(&group, std::numeric_limits<double>::infinity()));
    leaf->FixedStart = PointDouble(10, 10);
    leaf->OwnLengthRotation = 30;
    // Guards the premise: with a finite end point the boxes below would prove nothing about
    // leaving points out.
    ASSERT_FALSE(std::isfinite(leaf->EndPoint().X));
    // The infinite end is dropped and the start remains, which gives a box without area at (10,
    // 10).
    ExpectBox(leaf->GetMaxExtents(canvas), 10, 10, 10, 10);
    AddBox(group, PointDouble(20, 30), PointDouble(40, 50), L::layShower);
    // The leaf's point (10, 10) joined with the box up to (40, 50); no zero point creeps in for
    // the dropped end.
    ExpectBox(group.GetMaxExtents(canvas), 10, 10, 40, 50);

    // One bad coordinate rules out the whole point, so the good Y of 10 is not kept either. With
    // the end infinite as well no point is left, and the answer is the zero box.
    leaf->FixedStart = PointDouble(std::numeric_limits<double>::quiet_NaN(), 10);
    ExpectBox(leaf->GetMaxExtents(canvas), 0, 0, 0, 0);
}

// A container asks for its own layer before it turns to its children. The child of the hidden
// group is on a visible layer, yet it is neither measured, found nor drawn.
TEST(ViewObjects, AHiddenContainerDrawsMeasuresAndIsFoundAsNothing) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    TTestRoot root;
    TTestGroup* hidden = AddGroup(root, L::layCutouts);
    AddBox(*hidden, PointDouble(0, 0), PointDouble(10, 10), L::layShower);
    TTestGroup* shown = AddGroup(root, L::layEdgeOutages);
    AddBox(*shown, PointDouble(0, 0), PointDouble(10, 10), L::layShower);
    // Belongs to no tree and covers (2, 2) to (6, 6), well inside both boxes, so the visibility of
    // the groups alone decides what is found.
    TTestLeaf probe(nullptr, 4, 4);
    probe.FixedStart = PointDouble(2, 2);
    probe.OwnHeightRotation = 90;
    probe.OwnLengthRotation = 0;
    probe.Layer = L::layShower;

    ExpectBox(hidden->GetMaxExtents(canvas), 0, 0, 0, 0);
    EXPECT_EQ(hidden->GetObjectUnderMe(canvas, &probe), nullptr);
    EXPECT_EQ(shown->GetObjectUnderMe(canvas, &probe), shown->Children().Items(0));
    // Both groups hold a box under the probe; the search passes over the hidden one and goes on to
    // the second.
    EXPECT_EQ(root.GetObjectUnderMe(canvas, &probe), shown->Children().Items(0));

    // Drops what the queries above recorded, so that just the calls of Draw2D are compared.
    canvas.Calls().clear();
    hidden->Draw2D(canvas);
    // The refused push is the whole drawing: no child is reached and no PopLayer follows.
    EXPECT_EQ(canvas.Methods(), (std::vector<std::string>{"PushLayerVisible"}));
    EXPECT_TRUE(canvas.Balanced());
}

// Boxes that share an edge count as lying under each other: the first ends at X = 10 where the
// second begins. The third starts at X = 30 and meets neither.
TEST(ViewObjects, AnObjectIsNotUnderItselfNorUnderWhatLiesApart) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    TTestRoot root;
    TTestLeaf* a = AddBox(root, PointDouble(0, 0), PointDouble(10, 10), L::layShower);
    TTestLeaf* touching = AddBox(root, PointDouble(10, 0), PointDouble(20, 10), L::layShower);
    TTestLeaf* apart = AddBox(root, PointDouble(30, 0), PointDouble(40, 10), L::layShower);
    EXPECT_EQ(a->GetObjectUnderMe(canvas, a), nullptr);
    EXPECT_EQ(touching->GetObjectUnderMe(canvas, a), touching);
    EXPECT_EQ(apart->GetObjectUnderMe(canvas, a), nullptr);
    // The one box that covers this leaf is its own, and an object never finds itself, so the root
    // has nothing to return.
    EXPECT_EQ(root.GetObjectUnderMe(canvas, apart), nullptr);
    EXPECT_EQ(root.GetObjectUnderMe(canvas, touching), a);
}

TEST(ViewObjects, TheRootBoxHasAFivePercentMargin) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    TTestRoot root;
    AddBox(root, PointDouble(0, 0), PointDouble(100, 50), L::layShower);
    // The margin is 5% of each dimension on each side: 5 for the width of 100 and 2.5 for the
    // height of 50. Groups add none, as their exact boxes in the tests above show.
    ExpectBox(root.GetMaxExtents(canvas), -5, -2.5, 105, 52.5);

    canvas.Layers().GetItem(L::layShower)->SetVisible(false);
    // Five percent of an empty box is nothing, so the hidden tree gives the plain zero box.
    ExpectBox(root.GetMaxExtents(canvas), 0, 0, 0, 0);
    EXPECT_TRUE(canvas.Balanced());
}

// The expected calls, by index: 0 the group's push, 1 to 3 the first leaf, 4 the refused push of
// the second, 5 to 7 the third leaf, 8 the group's pop. The checks below index into that list, so
// the ASSERT on the method names has to come first.
TEST(ViewObjects, ContainersDrawTheirChildrenInOrderOnTheirLayer) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    TTestRoot root;
    TTestGroup* group = AddGroup(root, L::layEdgeOutages);
    AddLeaf(*group, 10);
    AddLeaf(*group, 5)->Layer = L::layCutouts; // hidden: not drawn
    AddLeaf(*group, 7);
    canvas.Calls().clear();
    group->Draw2D(canvas);
    const std::vector<TCanvasCall>& calls = canvas.Calls();
    ASSERT_EQ(canvas.Methods(), (std::vector<std::string>{"PushLayerVisible", "PushLayerVisible", "Line",
                                                          "PopLayer", "PushLayerVisible", "PushLayerVisible",
                                                          "Line", "PopLayer", "PopLayer"}));
    EXPECT_EQ(calls[0].Layer, L::layEdgeOutages);
    // The leaf names no layer of its own, so its line lands on the group's.
    EXPECT_EQ(calls[2].Layer, L::layEdgeOutages);
    ExpectPoint(calls[2].Points[1], 10, 0);
    EXPECT_FALSE(calls[4].Answer);
    // The hidden leaf still takes up its length: the third one starts at 10 + 5 = 15 and ends at
    // 22.
    ExpectPoint(calls[6].Points[0], 15, 0);
    ExpectPoint(calls[6].Points[1], 22, 0);
    EXPECT_TRUE(canvas.Balanced());
}

// An exception from a child reaches the caller, but the layers pushed on the way down are popped
// first. Otherwise whatever is drawn next on the same canvas would start with stale layers.
TEST(ViewObjects, AChildThatThrowsLeavesTheCanvasBalanced) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    TTestRoot root;
    TTestGroup* group = AddGroup(root, L::layEdgeOutages);
    AddLeaf(*group, 10);
    TTestLeaf* failing = AddLeaf(*group, 5);
    failing->Throws = true;
    TTestLeaf* last = AddLeaf(*group, 7);
    EXPECT_EQ(Message([&] { root.Draw2D(canvas); }), EkwException("the leaf failed").Message());
    EXPECT_TRUE(canvas.Balanced());
    const std::vector<std::string> methods = canvas.Methods();
    // The first leaf drew its line; the failure stopped the walk before the third.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Line"), 1);
    EXPECT_EQ(methods.back(), "PopLayer");

    failing->Throws = false;
    // The failure now comes from the last child, after its siblings were measured, so the layers
    // of root and group are open when it is raised.
    last->ThrowsOnMeasure = true;
    EXPECT_EQ(Message([&] { static_cast<void>(root.GetMaxExtents(canvas)); }),
              EkwException("the leaf cannot be measured").Message());
    EXPECT_TRUE(canvas.Balanced());
}

// The lookup climbs from any depth to the root, and the root answers with itself. A group outside
// a tree has no root to reach and gets a null pointer.
TEST(ViewObjects, ShowerViewOwnerIsTheRoot) {
    TTestRoot root;
    TTestGroup* group = AddGroup(root);
    TTestLeaf* leaf = AddLeaf(*group, 1);
    EXPECT_EQ(root.ShowerViewOwner(), &root);
    EXPECT_EQ(group->ShowerViewOwner(), &root);
    EXPECT_EQ(leaf->ShowerViewOwner(), &root);
    TTestGroup loose(nullptr);
    EXPECT_EQ(loose.ShowerViewOwner(), nullptr);
}

// Counts notifications and remembers the subject of the latest one, without owning it.
class TCountingObserver : public IqvObserver {
public:
    void Update(TkwInterfacedObject* ASubject) override {
        ++Count;
        Subject = ASubject;
    }
    int Count = 0;
    TkwInterfacedObject* Subject = nullptr;
};

TEST(ViewObjects, TheRootClearsItsTreeAndNotifiesOnceAfterTheOutermostUpdate) {
    TTestRoot root;
    AddLeaf(root, 1);
    AddGroup(root);
    TCountingObserver observer;
    root.Attach(&observer);
    // Attaching the same observer twice registers it once; otherwise the counts below would
    // double.
    root.Attach(&observer);
    EXPECT_EQ(root.ObserverCount(), 1);

    root.BeginUpdate();
    root.Update(nullptr);
    // The tree is cleared at once, even between BeginUpdate and EndUpdate; it is the notification
    // that waits for EndUpdate. Pointers to children are therefore dead as soon as Update returns.
    EXPECT_EQ(root.Children().Count(), 0);
    EXPECT_EQ(observer.Count, 0);
    root.EndUpdate();
    EXPECT_EQ(observer.Count, 1);
    EXPECT_EQ(observer.Subject, &root);

    // Outside BeginUpdate and EndUpdate the observer hears of the change before Update returns,
    // which takes the count from 1 to 2.
    root.Update(nullptr);
    EXPECT_EQ(observer.Count, 2);
    root.Detach(&observer);
    EXPECT_EQ(root.ObserverCount(), 0);
    root.Update(nullptr);
    EXPECT_EQ(observer.Count, 2);
}

// Null and a wrong class are told apart by their messages; a view root is a valid object but not a
// shower.
TEST(ViewObjects, ShowerParentRefusesNilAndOtherClasses) {
    TTestRoot root;
    EXPECT_EQ(Message([] { ShowerParent(nullptr); }), EkwDeveloperException("ShowerParent nil!").Message());
    EXPECT_EQ(Message([&] { ShowerParent(&root); }),
              EkwDeveloperException("ShowerParent not a TShower!").Message());
}

TEST(ViewObjects, TheDebugXmlDescribesTheTree) {
    TTestRoot root;
    TTestGroup* group = AddGroup(root, L::layEdge);
    AddLeaf(*group, 10);
    TTestLeaf* up = AddLeaf(*group, 5);
    up->OwnLengthRotation = 90;

    const TXmlDocument document = TXmlDocument::Parse(root.ToString());
    const TXmlNode top = document.DocumentElement();
    EXPECT_EQ(top.NodeName(), "TTestRoot");
    // The root is in no sibling list, hence index -1 and IsFirst false, the same answers a loose
    // leaf gives.
    EXPECT_EQ(top.AttributeText("MyIndex"), "-1");
    EXPECT_EQ(top.AttributeText("Layer"), "Shower");
    EXPECT_EQ(top.AttributeAsBoolean("IsFirst"), false);
    // The tree does rise by 5, but that comes from a length turned by 90 degrees. No node has a
    // height, so Height stays 0.
    EXPECT_EQ(top.AttributeAsFloat("Height"), 0);
    const TXmlNode children = top.ChildNamed("Children");
    EXPECT_EQ(children.AttributeAsInteger("Count"), 1);
    const TXmlNode groupNode = children.ChildNamed("TTestGroup");
    ASSERT_FALSE(groupNode.IsNil());
    // The leading spaces are part of the layer's name and must survive both writing and parsing.
    EXPECT_EQ(groupNode.AttributeText("Layer"), "      Edges");
    EXPECT_EQ(groupNode.AttributeAsInteger("MyIndex"), 0);
    EXPECT_TRUE(groupNode.AttributeAsBoolean("IsFirst"));
    EXPECT_TRUE(groupNode.AttributeAsBoolean("IsLast"));
    // Length adds up the children's lengths, 10 + 5 = 15, regardless of their direction. The end
    // point follows the turn and lies at (10, 5), so Length is not the group's width.
    EXPECT_DOUBLE_EQ(groupNode.AttributeAsFloat("Length"), 15);
    EXPECT_DOUBLE_EQ(groupNode.ChildNamed("EndPoint").AttributeAsFloat("X"), 10);
    EXPECT_DOUBLE_EQ(groupNode.ChildNamed("EndPoint").AttributeAsFloat("Y"), 5);
    EXPECT_DOUBLE_EQ(groupNode.ChildNamed("TopRight").AttributeAsFloat("X"), 10);

    const std::vector<TXmlNode> leaves = groupNode.ChildNamed("Children").ChildNodes();
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0].NodeName(), "TTestLeaf");
    EXPECT_EQ(leaves[1].AttributeAsInteger("MyIndex"), 1);
    EXPECT_DOUBLE_EQ(leaves[1].AttributeAsFloat("LengthRotation"), 90);
    EXPECT_DOUBLE_EQ(leaves[1].ChildNamed("StartPoint").AttributeAsFloat("X"), 10);
    EXPECT_DOUBLE_EQ(leaves[1].ChildNamed("StartPoint").AttributeAsFloat("Y"), 0);
    // A leaf writes no Children element at all, not an empty one.
    EXPECT_TRUE(leaves[1].ChildNamed("Children").IsNil());
    // The element order of a view: its six points, then its children.
    std::vector<std::string> names;
    for (const TXmlNode& node : groupNode.ChildNodes()) {
        names.push_back(node.NodeName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"StartPoint", "EndPoint", "BottomLeft", "BottomRight",
                                               "TopLeft", "TopRight", "Children"}));
}

// Keeps the text metrics as a test found them.
class TextMetrics : public TMeasuringSystemTest {
private:
    // A fixture member, since the test framework builds a new fixture object for each test, so the
    // saving brackets one test at a time.
    TSavedTextMetrics FSavedMetrics;
};

// One set of measures the canvas reports and the metrics that must come out of them. The pairs
// hold the imperial value first and the metric one second.
struct TMetricsCase {
    const char* Name;
    double HeightM, WidthM, HeightSlash, HeightZero;
    TkwDualModeValue TextHeightM, TextWidthM, ArrowSize, HalfArrowSize, DoubleTextHeight;
};

TEST_F(TextMetrics, TheRootMeasuresThemBeforeItDraws) {
    const std::vector<TMetricsCase> cases{
        // Every measure 1, as on a canvas without fonts: 0.3 in is 5/16, half of it 2.5/16 goes to 2/16.
        {"ones", 1, 1, 1, 1, {1, 1}, {1, 1}, {0.3125, 0}, {0.125, 0}, {2, 2}},
        {"screen", 3, 2.5, 4, 5, {3, 3}, {2.5, 2}, {1.1875, 2}, {0.625, 1}, {8, 10}},
    };
    for (const TMetricsCase& item : cases) {
        SCOPED_TRACE(item.Name);
        TRecordingCanvas canvas(TStandardLayer::slEnclosure);
        canvas.TextHeights = {{"M", item.HeightM}, {"/", item.HeightSlash}, {"0", item.HeightZero}};
        canvas.TextWidths = {{"M", item.WidthM}};
        TTestRoot root;
        AddLeaf(root, 10);
        root.Draw2D(canvas);
        std::vector<std::string> measured;
        for (const TCanvasCall& call : canvas.Calls()) {
            if (call.Method == "TextHeight" || call.Method == "TextWidth") {
                measured.push_back(call.Method + " " + call.Text);
            }
        }
        EXPECT_EQ(measured,
                  (std::vector<std::string>{"TextHeight M", "TextWidth M", "TextHeight /", "TextHeight 0"}));
        // Index 4 right after four measurements shows that measuring ends before the first layer
        // is pushed, so the children draw with the new metrics.
        EXPECT_EQ(canvas.Calls()[4].Method, "PushLayerVisible");
        for (const auto& [actual, expected] : std::vector<std::pair<TkwDualModeValue, TkwDualModeValue>>{
                 {TextHeightM, item.TextHeightM},
                 {TextWidthM, item.TextWidthM},
                 {ArrowSize, item.ArrowSize},
                 {HalfArrowSize, item.HalfArrowSize},
                 {DoubleTextHeight, item.DoubleTextHeight}}) {
            EXPECT_DOUBLE_EQ(actual.FValueImperial, expected.FValueImperial);
            EXPECT_DOUBLE_EQ(actual.FValueMetric, expected.FValueMetric);
        }
    }
    // The metrics still hold the screen case, which therefore has to stay last in the list.
    // GetValue() picks the metric 2 or the imperial 1.1875 by the measuring system in force.
    EXPECT_DOUBLE_EQ(ArrowSize.GetValue(), 2);
    UseImperial();
    EXPECT_DOUBLE_EQ(ArrowSize.GetValue(), 1.1875);
}

// A picture measured before its root draws starts from these, not from the last drawing's.
TEST_F(TextMetrics, ResetGivesTheStartValuesWhateverWasDrawnBefore) {
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    canvas.TextHeights = {{"M", 300}, {"/", 400}, {"0", 500}};
    canvas.TextWidths = {{"M", 250}};
    TTestRoot root;
    AddLeaf(root, 10);
    root.Draw2D(canvas);
    // Proves that the drawing did change the metrics, 2 x 500 = 1000, before the reset is tested.
    ASSERT_DOUBLE_EQ(DoubleTextHeight.FValueMetric, 1000);
    ResetTextMetrics();
    // The start values are not derived from one another: the M measures are 0 while the double
    // height is 1.5 and 38.
    for (const auto& [actual, expected] : std::vector<std::pair<TkwDualModeValue, TkwDualModeValue>>{
             {TextHeightM, {0, 0}},
             {TextWidthM, {0, 0}},
             {ArrowSize, {0.75, 19}},
             {HalfArrowSize, {0.375, 10}},
             {DoubleTextHeight, {1.5, 38}}}) {
        EXPECT_DOUBLE_EQ(actual.FValueImperial, expected.FValueImperial);
        EXPECT_DOUBLE_EQ(actual.FValueMetric, expected.FValueMetric);
    }
}

} // namespace
} // namespace vardell
