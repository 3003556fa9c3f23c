/* The shared library is the static archive linked whole; this unit only gives
   the shared target a source of its own. */
int kelvor_library_anchor_unused;
