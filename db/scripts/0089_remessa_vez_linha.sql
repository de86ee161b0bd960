-- The one row remittance generations hold while they choose a file's name.
insert into remessavez (rvz_codigo) values (1);
