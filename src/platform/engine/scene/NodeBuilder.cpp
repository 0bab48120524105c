/*
 * Builds SceneNodes from scene or prefab JSON, recursing from object to object. A plain object has
 * its properties, components and children read straight into a new node. A prefab instance is
 * expanded first, and its own properties, overrides and extra children are then laid over the
 * result. Field values are passed on unread, together with the scope of the file that wrote them.
 * Scopes collect in the shared tree, and a stack of prefab names stops endless nesting.
 */
#include "platform/engine/scene/NodeBuilder.h"

#include <algorithm>

#include "platform/engine/scene/AssetLibrary.h"
#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

namespace {

using json = nlohmann::json;

// Joins the three parts with nothing in between, so `detail` has to bring its own leading ":" or
// ",". scope.via comes last and tells where a nested prefab was placed.
[[noreturn]] void fail(const DataScope& scope, const std::string& path, const std::string& detail) {
  throw LoadError(scope.where(path) + detail + scope.via);
}

// Lets the data carry remarks under keys such as "// note"; rfind from position 0 tests the start
// of the key only.
bool isComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// Throws on the first key outside `allowed`, so a misspelt key stops the load instead of being
// ignored. `what` is put before ": unknown key" and may be empty.
void checkKeys(const json& j, std::initializer_list<const char*> allowed, const DataScope& scope,
               const std::string& path, const std::string& what) {
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    if (isComment(key)) continue;
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
      std::string list;
      for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      fail(scope, path, what + ": unknown key \"" + key + "\" (expected " + list + ")");
    }
  }
}

// A null parent marks a prefab root, whose path is "" whatever its name. An empty parent path adds
// no slash, so a prefab's root, child and grandchild get "", "Track" and "Track/Ramp2".
std::string join(const std::string* parent, const std::string& name) {
  if (!parent) return "";
  return parent->empty() ? name : *parent + "/" + name;
}

// How messages name an object: its path, or its name for a prefab root (path "").
std::string label(const std::string& path, const SceneNode& node) { return path.empty() ? node.name : path; }

// Borrows DataScope's own path lookup through a throwaway scope rooted at this node. "." is turned
// into "" first, so both spellings mean the root.
SceneNode* findBelow(SceneNode& root, const std::string& path) {
  DataScope probe;
  probe.root = &root;
  return probe.find(path == "." ? std::string() : path);
}

}  // namespace

int layerFromJson(const json& value) {
  static const std::pair<const char*, int> kNames[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"MiniMap", 8}};
  if (value.is_number_integer()) {
    // The range is checked on the wide value, before narrowing: 4294967296 cut down to an int
    // would pass as layer 0. A number such as 2.0 is no integer to the JSON library and ends at
    // -1.
    const auto n = value.get<long long>();
    return n >= 0 && n <= 31 ? static_cast<int>(n) : -1;
  }
  if (value.is_string()) {
    for (const auto& [name, layer] : kNames) {
      if (value.get_ref<const std::string&>() == name) return layer;
    }
  }
  return -1;
}

void NodeBuilder::buildScene(const std::string& name) {
  // This reference stays in use while nested expansions append more scopes, and field values are
  // given its address, so tree_.scopes must not move its elements as it grows.
  DataScope& scope = tree_.scopes.emplace_back();
  scope.file = assets_.scenePath(name);
  // The label must not be empty: expand() takes an empty one to mean that nothing places the
  // prefab.
  scope.label = "the scene";
  scope.sceneRoots = &tree_.roots;
  const json& doc = assets_.scene(name);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    throw LoadError(scope.file + ": expected {\"objects\": [...]}, got " +
                    (doc.is_object() ? std::string("no \"objects\" array") : describeJson(doc)));
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "objects" && !isComment(key)) throw LoadError(scope.file + ": unknown key \"" + key + "\" (expected objects)");
  }
  // Scene roots get a pointer to an empty path rather than null. With null they would count as
  // prefab roots and have the path "" instead of their name.
  const std::string top;
  for (const json& o : doc["objects"]) tree_.roots.push_back(object(o, scope, &top));
}

void NodeBuilder::buildPrefab(const std::string& name) {
  // This scope stays out of the tree. Its empty label tells expand() that the prefab is the
  // outermost one, so messages carry no "placed at" part.
  DataScope top;
  top.file = assets_.prefabPath(name);
  // An expansion that throws skips its pop_back, so names from an earlier build may still be here
  // and would look like a cycle.
  placing_.clear();
  tree_.roots.push_back(expand(name, top, ""));
}

std::unique_ptr<SceneNode> NodeBuilder::object(const json& j, DataScope& scope, const std::string* parentPath) {
  if (!j.is_object()) {
    const std::string where = parentPath ? (parentPath->empty() ? "" : *parentPath + "/") + "?" : "?";
    fail(scope, where, ": expected an object, got " + describeJson(j));
  }
  // Instances accept other keys than plain objects ("overrides" but not "components"), so they
  // branch off before the key check.
  if (j.contains("prefab")) return instance(j, scope, parentPath);
  auto node = std::make_unique<SceneNode>();
  node->name = "GameObject";
  // The name is taken ahead of readProperties, which reads it again, because the path built from
  // it goes into the messages below. If the name itself is bad, "?" takes its place.
  if (j.contains("name")) {
    if (!j["name"].is_string()) fail(scope, join(parentPath, "?"), ": \"name\": expected string, got " + describeJson(j["name"]));
    node->name = j["name"].get<std::string>();
  }
  const std::string path = join(parentPath, node->name);
  checkKeys(j, {"name", "tag", "layer", "active", "pose", "components", "children"}, scope, label(path, *node), "");
  readProperties(j, *node, scope, label(path, *node));
  if (j.contains("components")) {
    const json& comps = j["components"];
    if (!comps.is_array()) fail(scope, label(path, *node), ": \"components\": expected array, got " + describeJson(comps));
    for (std::size_t i = 0; i < comps.size(); ++i) readComponent(comps[i], *node, scope, label(path, *node), i);
  }
  // Passes the bare path, not the label: for a prefab root that is "", which keeps the root's name
  // out of its children's paths.
  children(j, *node, scope, path);
  return node;
}

void NodeBuilder::children(const json& j, SceneNode& node, DataScope& scope, const std::string& path) {
  if (!j.contains("children")) return;
  const json& kids = j["children"];
  if (!kids.is_array()) fail(scope, label(path, node), ": \"children\": expected array, got " + describeJson(kids));
  for (const json& k : kids) node.children.push_back(object(k, scope, &path));
}

// Writes only the keys that are present, so the same routine serves new nodes, instances and
// overrides, and whatever the data leaves out keeps its earlier value. `path` is for messages and
// does not follow a rename made here.
void NodeBuilder::readProperties(const json& j, SceneNode& node, const DataScope& scope, const std::string& path) {
  if (j.contains("name")) {
    if (!j["name"].is_string()) fail(scope, path, ": \"name\": expected string, got " + describeJson(j["name"]));
    node.name = j["name"].get<std::string>();
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string() || j["tag"].get_ref<const std::string&>().empty()) {
      fail(scope, path, ": \"tag\": expected non-empty string, got " + describeJson(j["tag"]));
    }
    node.tag = j["tag"].get<std::string>();
  }
  if (j.contains("layer")) {
    node.layer = layerFromJson(j["layer"]);
    if (node.layer < 0) {
      fail(scope, path, ": \"layer\": expected 0..31 or a layer name (Default, TransparentFX, Ignore Raycast, Water, UI, MiniMap), got " +
                            describeJson(j["layer"]));
    }
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) fail(scope, path, ": \"active\": expected boolean, got " + describeJson(j["active"]));
    node.active = j["active"].get<bool>();
  }
  if (j.contains("pose")) {
    const json& pose = j["pose"];
    if (!pose.is_object()) fail(scope, path, ": \"pose\": expected object, got " + describeJson(pose));
    checkKeys(pose, {"position", "rotation", "scale"}, scope, path, ", pose");
    const std::pair<const char*, Vector3*> parts[] = {
        {"position", &node.position}, {"rotation", &node.euler}, {"scale", &node.scale}};
    for (const auto& [key, target] : parts) {
      if (!pose.contains(key)) continue;
      // The codec sees just the value, so its FieldError knows neither file nor object; both are
      // added here along with the pose key.
      try {
        *target = codec::readVector3(pose[key]);
      } catch (const FieldError& e) {
        fail(scope, path, std::string(", pose \"") + key + "\": " + e.what());
      }
    }
  }
}

void NodeBuilder::readComponent(const json& j, SceneNode& node, DataScope& scope, const std::string& path,
                                std::size_t index) {
  // Until the type name is known, messages name the component by its position, counted from 0.
  const std::string at = ", component " + std::to_string(index);
  if (!j.is_object()) fail(scope, path, at + ": expected {\"type\": ..., \"fields\": {...}}, got " + describeJson(j));
  if (!j.contains("type") || !j["type"].is_string()) fail(scope, path, at + ": missing \"type\" (a string)");
  const std::string& typeName = j["type"].get_ref<const std::string&>();
  if (typeName == "Transform") fail(scope, path, at + ": the Transform is always there; set it with \"pose\"");
  const TypeInfo* type = registry_.find(typeName);
  if (!type) fail(scope, path, at + ": unknown component type \"" + typeName + "\"");
  // A type can be registered without a factory. Stopping here means that a ComponentNode made
  // below has a type with `create`.
  if (!type->create) fail(scope, path, ", component " + typeName + ": an abstract type cannot be added");
  checkKeys(j, {"type", "enabled", "fields"}, scope, path, ", component " + typeName);
  ComponentNode comp;
  comp.type = type;
  if (j.contains("enabled")) {
    if (!type->isBehaviour) fail(scope, path, ", component " + typeName + ": \"enabled\" applies to behaviours only");
    if (!j["enabled"].is_boolean()) {
      fail(scope, path, ", component " + typeName + ": \"enabled\": expected boolean, got " + describeJson(j["enabled"]));
    }
    comp.enabled = j["enabled"].get<bool>();
  }
  if (j.contains("fields")) readFields(j["fields"], comp, scope, path);
  node.components.push_back(std::move(comp));
}

void NodeBuilder::readFields(const json& fields, ComponentNode& comp, const DataScope& scope, const std::string& path) {
  const std::string at = ", component " + comp.type->name;
  if (!fields.is_object()) fail(scope, path, at + ": \"fields\": expected object, got " + describeJson(fields));
  for (const auto& [key, value] : fields.items()) {
    if (isComment(key)) continue;
    const FieldInfo* f = comp.type->findField(key);
    if (!f) {
      std::string known;
      for (const FieldInfo& k : comp.type->fields) known += (known.empty() ? "" : ", ") + k.name;
      fail(scope, path, at + ": unknown field \"" + key + "\" (" + (known.empty() ? "it has no fields" : "fields: " + known) + ")");
    }
    // `scope` belongs to the file in which the value is written. For an override that is the
    // placing file, not the prefab's, and the scope travels with the value because "@path"
    // references are relative to their own file's root.
    comp.set(FieldValue{f, value, &scope, path});
  }
}

// The order matters: expand the prefab, lay the instance's properties over its root, work out
// paths from the final name, apply the overrides, then add the extra children. As the children
// come last, override paths can reach only objects of the prefab.
std::unique_ptr<SceneNode> NodeBuilder::instance(const json& j, DataScope& scope, const std::string* parentPath) {
  // The final name is not known before the expansion, so early messages use the instance's name or
  // else the prefab's: {"prefab": "Coin"} under "Track" is shown as "Track/Coin".
  const json& name = j.contains("name") ? j["name"] : j["prefab"];
  const std::string shownName = name.is_string() ? name.get<std::string>() : "?";
  const std::string placedAt = parentPath ? join(parentPath, shownName) : shownName;
  if (!j["prefab"].is_string()) fail(scope, placedAt, ": \"prefab\": expected string, got " + describeJson(j["prefab"]));
  checkKeys(j, {"prefab", "name", "tag", "layer", "active", "pose", "overrides", "children"}, scope, placedAt,
            ", prefab instance");
  const std::string prefab = j["prefab"].get<std::string>();
  std::unique_ptr<SceneNode> root = expand(prefab, scope, placedAt);
  readProperties(j, *root, scope, placedAt);  // the instance's own name, tag, layer, active, pose
  const std::string path = join(parentPath, root->name);  // "" when this is a prefab's root
  const std::string shown = label(path, *root);
  if (j.contains("overrides")) {
    const json& ovs = j["overrides"];
    if (!ovs.is_object()) fail(scope, shown, ": \"overrides\": expected object keyed by path, got " + describeJson(ovs));
    // Find every target first, so that an override renaming an object does not hide another.
    std::vector<std::pair<SceneNode*, std::string>> targets;
    for (const auto& [p, ov] : ovs.items()) {
      if (isComment(p)) continue;
      SceneNode* target = findBelow(*root, p);
      if (!target) fail(scope, shown, ": override \"" + p + "\": no such object in prefab \"" + prefab + "\"");
      if (!ov.is_object()) fail(scope, shown, ": override \"" + p + "\": expected object, got " + describeJson(ov));
      // The path for messages is fixed before any override renames something. With the instance at
      // "Track/Coin", the key "Glow" gives "Track/Coin/Glow" and "." gives "Track/Coin".
      targets.emplace_back(target, p == "." || p.empty() ? shown : (path.empty() ? p : path + "/" + p));
    }
    // The second pass walks the same unchanged JSON object and skips the same comment keys, which
    // keeps targets[i] in step with its override. A filter added to one loop must be added to the
    // other.
    std::size_t i = 0;
    for (const auto& [p, ov] : ovs.items()) {
      if (isComment(p)) continue;
      applyOverride(ov, *targets[i].first, scope, targets[i].second);
      ++i;
    }
  }
  children(j, *root, scope, path);
  return root;
}

// Changes what the prefab already has and adds nothing: "children" is not accepted, and a
// component key must match a component that is on the node.
void NodeBuilder::applyOverride(const json& ov, SceneNode& node, DataScope& scope, const std::string& path) {
  checkKeys(ov, {"name", "tag", "layer", "active", "pose", "components"}, scope, path, " (override)");
  readProperties(ov, node, scope, path);
  if (!ov.contains("components")) return;
  const json& comps = ov["components"];
  if (!comps.is_object()) fail(scope, path, " (override): \"components\": expected object keyed by type, got " + describeJson(comps));
  for (const auto& [key, value] : comps.items()) {
    if (isComment(key)) continue;
    // "BoxCollider" is the first BoxCollider of the object, "BoxCollider[1]" the second.
    std::string typeName = key;
    std::size_t nth = 0;
    // For "BoxCollider[1]", 14 characters long, `open` is 11: the type is the first 11 characters
    // and the index is the 14 - 11 - 2 = 1 character after the bracket. Empty brackets leave stoul
    // without digits, and its exception becomes the message below.
    if (const std::size_t open = key.find('['); open != std::string::npos && key.back() == ']') {
      typeName = key.substr(0, open);
      try {
        nth = std::stoul(key.substr(open + 1, key.size() - open - 2));
      } catch (const std::exception&) {
        fail(scope, path, " (override): bad component key \"" + key + "\" (expected \"Type\" or \"Type[n]\")");
      }
    }
    ComponentNode* comp = nullptr;
    std::size_t seen = 0;
    for (ComponentNode& c : node.components) {
      // `seen` goes up only on a name match, since && stops early. For index 1 the first match
      // compares 0 and is passed over, and the second compares 1 and is taken. Names are compared
      // exactly, so a derived type does not count.
      if (c.type->name == typeName && seen++ == nth) {
        comp = &c;
        break;
      }
    }
    if (!comp) fail(scope, path, " (override), component " + key + ": the object has no such component");
    const std::string at = ", component " + key;
    if (!value.is_object()) fail(scope, path, at + ": expected {\"enabled\": ..., \"fields\": {...}}, got " + describeJson(value));
    checkKeys(value, {"enabled", "fields"}, scope, path, at);
    if (value.contains("enabled")) {
      if (!comp->type->isBehaviour) fail(scope, path, at + ": \"enabled\" applies to behaviours only");
      if (!value["enabled"].is_boolean()) fail(scope, path, at + ": \"enabled\": expected boolean, got " + describeJson(value["enabled"]));
      comp->enabled = value["enabled"].get<bool>();
    }
    if (value.contains("fields")) readFields(value["fields"], *comp, scope, path);
  }
}

// Builds new nodes on each call, so two instances of one prefab can be changed separately although
// they are read from the same library entry.
std::unique_ptr<SceneNode> NodeBuilder::expand(const std::string& prefab, const DataScope& placedIn,
                                               const std::string& placedAt) {
  const bool top = placedIn.label.empty();
  auto placement = [&] { return top ? std::string() : placedIn.where(placedAt); };
  // With A and B being expanded, a request for A fails as "A -> B -> A". Two instances side by
  // side are no cycle, because a name is popped once its expansion is done.
  if (std::find(placing_.begin(), placing_.end(), prefab) != placing_.end()) {
    std::string chain;
    for (const std::string& p : placing_) chain += p + " -> ";
    throw LoadError(placement() + ": prefab cycle " + chain + prefab + placedIn.via);
  }
  if (!assets_.hasPrefab(prefab)) {
    if (top) throw LoadError(assets_.prefabPath(prefab) + ": prefab \"" + prefab + "\" not found");
    throw LoadError(placement() + ": prefab \"" + prefab + "\" not found (no " + assets_.prefabPath(prefab) + ")" + placedIn.via);
  }
  DataScope& scope = tree_.scopes.emplace_back();
  scope.file = assets_.prefabPath(prefab);
  scope.label = "prefab \"" + prefab + "\"";
  // Adding the outer scope's `via` builds the whole chain, so an error deep inside nested prefabs
  // lists the placements from the innermost outwards.
  scope.via = top ? std::string() : "; placed at " + placement() + placedIn.via;
  const json* doc = nullptr;
  try {
    doc = &assets_.prefab(prefab);
  } catch (const LoadError& e) {
    throw LoadError(e.what() + scope.via);
  }
  placing_.push_back(prefab);
  std::unique_ptr<SceneNode> root;
  // A root that is itself a prefab instance gets no default name: it would be read as the
  // instance's own name and replace the one from the inner prefab.
  if (doc->is_object() && !doc->contains("name") && !doc->contains("prefab")) {
    json named = *doc;  // a prefab file may leave out its root's name: it is the prefab's
    named["name"] = prefab;
    root = object(named, scope, nullptr);
  } else {
    root = object(*doc, scope, nullptr);
  }
  placing_.pop_back();
  // The scope has no root until the whole prefab is read, so its references cannot be looked up
  // earlier. The node is on the heap, and its address stays valid as the unique_ptr is handed up.
  scope.root = root.get();
  return root;
}

}  // namespace sl
