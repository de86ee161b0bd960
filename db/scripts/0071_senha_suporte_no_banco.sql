-- The support password's salted hash (pbkdf2-sha256$iterations$salt$key),
-- kept in the database rather than in a workstation's settings file, which
-- its OS user could edit to remove it unnoticed. Empty: no support login.
alter table config add cfg_senhasuporte varchar(200);
