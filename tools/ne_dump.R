# Writes the Natural Earth 1:50m countries and the states of the USA and
# Australia as text: "F<TAB>set<TAB>name<TAB>continent<TAB>admin", then per ring
# "R<TAB>hole" followed by "lon lat" lines.  Called by make_map_files.
suppressMessages(library(sp))
out <- file(commandArgs(trailingOnly = TRUE)[1], "w")
dump_set <- function(set, x, keep) {
  d <- x@data
  for (i in seq_along(x@polygons)) {
    if (!keep(d[i, ])) next
    cont <- if ("continent" %in% names(d)) as.character(d$continent[i]) else ""
    writeLines(sprintf("F\t%s\t%s\t%s\t%s", set, as.character(d$name[i]), cont, as.character(d$admin[i])), out)
    for (p in x@polygons[[i]]@Polygons) {
      writeLines(sprintf("R\t%d", as.integer(p@hole)), out)
      cc <- p@coords
      writeLines(sprintf("%.6f %.6f", cc[, 1], cc[, 2]), out)
    }
  }
}
e <- new.env()
data("countries50", package = "rnaturalearthdata", envir = e)
data("states50", package = "rnaturalearthdata", envir = e)
dump_set("country", e$countries50, function(r) TRUE)
dump_set("state", e$states50, function(r) r$admin %in% c("United States of America", "Australia"))
close(out)
