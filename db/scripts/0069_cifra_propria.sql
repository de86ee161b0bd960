-- Set (1) once the stored settings of a database were enciphered with an
-- installation's key. The key earlier versions had built in deciphers them
-- only while this is not set: a check value emptied afterwards (by hand, by
-- a restore of the configuration row) never sends an installation back to
-- the old key, which would turn the stored settings into garbage. The start
-- sets it on a database that already holds a check value.
alter table config add cfg_cifrapropria smallint;
