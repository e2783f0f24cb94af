# The GUID byte order of UUIDs: SQL Server's `uniqueidentifier`, .NET's
# Guid.ToByteArray(), Windows GUIDs and Python's `UUID.bytes_le` store the
# first three fields of a UUID least significant byte first, and the last
# eight bytes as they are:
#
#   big-endian (RFC 9562):  00 01 02 03 | 04 05 | 06 07 | 08 09 | 0a .. 0f
#   GUID order:             03 02 01 00 | 05 04 | 07 06 | 08 09 | 0a .. 0f
#
# The swap is its own inverse, so one function turns either order into the
# other.

byte_orders <- c("big", "guid")

# Positions of the 16 bytes in the other order.
guid_swap_order <- c(4:1, 6:5, 8:7, 9:16)

# UUID bytes swapped between big-endian and GUID order: a raw matrix of 16
# rows (one column per UUID, its attributes kept), a raw vector of whole
# UUIDs one after another, or a list of raw vectors of one UUID each. NULL
# elements, and elements or a vector whose length is not a multiple of 16,
# are left for the caller to refuse as bytes of no UUID.
guid_byte_swap <- function(x) {
  if (is.list(x)) {
    # Unclassed, so that a blob's own assignment method does not intervene.
    kept <- attributes(x)
    elements <- unclass(x)
    whole <- which(vapply(elements, function(e) is.raw(e) && length(e) == 16L, logical(1)))
    elements[whole] <- lapply(elements[whole], `[`, guid_swap_order)
    attributes(elements) <- kept
    return(elements)
  }
  if (!is.raw(x)) return(x)
  if (is.matrix(x)) {
    if (nrow(x) == 16L) x[] <- x[guid_swap_order, , drop = FALSE]
    return(x)
  }
  if (length(x) %% 16L != 0L) return(x)
  x[] <- x[as.vector(outer(guid_swap_order, 16L * (seq_len(length(x) %/% 16L) - 1L), `+`))]
  x
}

# The `byte_order` argument: "big", or "guid" for UUIDs only.
check_byte_order <- function(byte_order, format) {
  if (identical(byte_order, byte_orders)) return("big")
  byte_order <- check_choice(byte_order, "byte_order", byte_orders)
  if (byte_order == "guid" && !identical(format, "uuid")) {
    kavo_abort(sprintf(paste("kavo: `byte_order = \"guid\"` is the byte order of UUIDs only, not of",
                             "format %s; use `byte_order = \"big\"`"), show_value(format)))
  }
  byte_order
}
