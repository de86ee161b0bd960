-- Um carnê sem quantidade de parcelas não imprime nada: 12 parcelas por carnê
-- numa instalação nova e onde a quantidade nunca foi informada.

alter table config alter column cfg_qtdepclimpcarne set default 12;
update config set cfg_qtdepclimpcarne = 12 where coalesce(cfg_qtdepclimpcarne, 0) <= 0;
