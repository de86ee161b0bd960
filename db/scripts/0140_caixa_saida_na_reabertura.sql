-- A desk's cheque deposited or transferred from the cheque portfolio while
-- the desk was reopened left, under earlier versions, with both sides outside
-- the desk, and the next closing lost it from the desk's receipts. The
-- earlier mend took only such exits made before the desk's first closing
-- into the desk, so these desks were stored with the cheque among their
-- receipts and without its exit, above what their closing printed. An exit
-- made between a reopening and the next closing is the desk's as well: its
-- two sides are the desk's, the cheque leaves the desk's view, and the desk
-- stores what its movements sum.
--
-- A desk's closings are its commission debits (earlier versions booked one
-- at every closing); its reopenings are the statements the reopening
-- recorded in logsql, to the minute (one in the minute of a closing
-- followed it). Only an exit after a closing, after a reopening of the desk
-- that followed it and before a later closing moves.

set term ^ ;

execute block
as
  declare variable v_caixa integer;
  declare variable v_conta integer;
  declare variable v_cheque integer;
  declare variable v_debito integer;
  declare variable v_contasaida integer;
  declare variable v_caixasaida integer;
  declare variable v_quando timestamp;
  declare variable v_antes timestamp;
  declare variable v_depois smallint;
  declare variable v_mudou smallint;
  declare variable v_dinheiro numeric(15,2);
  declare variable v_cheques numeric(15,2);
  declare variable v_cartao numeric(15,2);
  declare variable v_debitos numeric(15,2);
  declare variable v_comissao numeric(15,2);
  declare variable v_total numeric(15,2);
  declare variable v_transf numeric(15,2);
begin
  for select c.cai_codigo, c.cta_codigo
        from caixa c
       where c.cai_codigo > 0
         and c.cai_status = 1
        into :v_caixa, :v_conta
  do
  begin
    v_mudou = 0;
    for select k.bcx_codigo
          from bancocaixa k
         where k.cai_codigo = :v_caixa
           and k.bcx_tipo + 0 = 2
           and k.bcx_natureza = 'C'
           and coalesce(k.bcx_caixa, 1) = 1
           and k.cta_codigo is distinct from :v_conta
          into :v_cheque
    do
    begin
      v_debito = null;
      select first 1 t.bcx_codigo, t.cta_codigo, t.cai_codigo, t.bcx_dthrgerou
        from bancocaixa t
       where t.bcx_codtransf = :v_cheque
         and t.bcx_tipo + 0 = 6
       order by t.bcx_codigo + 0
        into :v_debito, :v_contasaida, :v_caixasaida, :v_quando;

      -- The last closing before the exit, and whether one came after it.
      v_antes = null;
      v_depois = 0;
      if (v_debito is not null) then
        select max(iif(b.bcx_dthrgerou < :v_quando, b.bcx_dthrgerou, null)),
               max(iif(b.bcx_dthrgerou > :v_quando, 1, 0))
          from bancocaixa b
          join baixa x on x.bxa_codigo = b.bxa_codigo
          join recpag r on r.rpg_codigo = x.rpg_codigo and r.rpg_parcela = x.rpg_parcela
         where b.cai_codigo = :v_caixa
           and b.bcx_natureza = 'D'
           and r.rpg_tipo = 0
           and r.rpg_natureza = 5
          into :v_antes, :v_depois;

      if (v_antes is not null
          and v_depois = 1
          and v_contasaida = v_conta
          and coalesce(v_caixasaida, -1) <= 0
          and exists (select 1
                        from logsql l
                       where l.log_data >= cast(:v_antes as date)
                         and l.log_data <= cast(:v_quando as date)
                         and l.log_hora similar to '[0-9]{2}:[0-9]{2}'
                         and lower(l.log_sql) starting with 'update caixa set cai_status = 0'
                         and (l.log_sql like '%cai_codigo = ' || :v_caixa
                              or l.log_sql like '%cai_codigo = ' || :v_caixa || ' %')
                         and dateadd(iif(l.log_hora similar to '[0-9]{2}:[0-9]{2}',
                                         cast(substring(l.log_hora from 1 for 2) as integer) * 60
                                           + cast(substring(l.log_hora from 4 for 2) as integer), 0)
                                     minute to cast(l.log_data as timestamp))
                             between dateadd(-1 minute to :v_antes) and :v_quando)) then
      begin
        update bancocaixa
           set cai_codigo = :v_caixa
         where bcx_codigo = (select max(t.bcx_codigo + 0)
                               from bancocaixa t
                              where t.bcx_codtransf = :v_cheque
                                and t.bcx_tipo + 0 = 5
                                and t.bcx_codigo + 0 < :v_debito);
        update bancocaixa set cai_codigo = :v_caixa where bcx_codigo = :v_debito;
        update bancocaixa set bcx_caixa = 0 where bcx_codigo = :v_cheque;
        v_mudou = 1;
      end
    end

    if (v_mudou = 1) then
    begin
      select dinheiro, cheque, cartao, debito, comissaolancada, total, transfcheque
        from caixa_numeros(:v_caixa)
        into :v_dinheiro, :v_cheques, :v_cartao, :v_debitos, :v_comissao, :v_total, :v_transf;
      update caixa
         set cai_dinheiro = :v_dinheiro,
             cai_cheque = :v_cheques,
             cai_cartao = :v_cartao,
             cai_debito = :v_debitos,
             cai_comissao = :v_comissao,
             cai_saldofechamento = :v_total - :v_comissao,
             cai_transfchequefechamento = :v_transf
       where cai_codigo = :v_caixa;
    end
  end
end^

set term ; ^
