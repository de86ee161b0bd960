-- Um arquivo de retorno é da conta que o recebe: dois bancos (ou duas contas
-- do mesmo banco) podem mandar arquivos de mesmo nome, e cada um é importado
-- na sua conta. A chave da importação passa a ser a conta e o nome juntos; o
-- mesmo arquivo da mesma conta continua recusado na segunda vez, também
-- quando duas estações o importam ao mesmo tempo.
-- As linhas já gravadas ficam como estão: a chave antiga, só o nome, já as
-- fazia únicas, e portanto únicas também por conta e nome.

drop index ux_retornobanco_arquivo;
create unique index ux_retornobanco_conta_arquivo on retornobanco (cta_codigo, ret_arquivo);
