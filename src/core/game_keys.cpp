// placeholder so the library has a source until the saved-state code lands
namespace core_placeholder {}
