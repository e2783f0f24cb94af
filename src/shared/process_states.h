/* The process-wide states of the generators, which live in two folders:
 * src/generate (UUID, ULID, SCRU, XID, ObjectID, Snowflake) and
 * src/freeform (CUID2's counter and fingerprint). A reset or a fork clears
 * them all, so each folder reaches the other's through this header. */
#ifndef KAVO_SHARED_PROCESS_STATES_H
#define KAVO_SHARED_PROCESS_STATES_H

#ifdef __cplusplus
extern "C" {
#endif

/* Called once at the start of every generating call, before any state is
 * read: in a process other than the one the state was made in (a forked
 * child) it first starts that process's state afresh, as a freshly loaded
 * library would, so that no two processes count on from one record. What
 * callers give and own stays: Snowflake slots, with their layouts, survive. */
void kavo_generator_process_check(void);
/* CUID2's counter and fingerprint back to unset (src/freeform/cuid2.cpp). */
void kavo_cuid2_state_reset(void);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_SHARED_PROCESS_STATES_H */
