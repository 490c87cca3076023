// The pictures and fonts are compiled in by qt_add_resources; this file only
// gives the library a source of its own.
namespace planner_assets {
extern const int kResourceLibrary;
const int kResourceLibrary = 1;
}  // namespace planner_assets
