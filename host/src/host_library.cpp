// Anchor of the host's shared library: the layers are linked into it as object files.
namespace host {
int libraryAnchor = 0;
}
