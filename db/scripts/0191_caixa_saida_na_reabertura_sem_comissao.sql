-- The earlier mend of desks whose cheque the portfolio moved while they
-- were reopened read a desk's closings from its commission debits alone.
-- A re-closing books one only when the commission changed, so a desk closed
-- with no commission, reopened, its cheque deposited and closed again kept
-- the cheque among its receipts without its exit, above what its closing
-- printed. This mend, for desks the earlier one already passed as well,
-- reads the reopening from the statement it logged (to the minute) and the
-- closings from the desk's own rows: the commission debits booked by any of
-- them and the time the last one stored, on the first day after the last
-- logged reopening that has that time. An exit is the desk's when a
-- reopening came before it with no closing in between (a reopening logged
-- in the minute of a closing followed it) and the desk was closed after it:
-- its two sides become the desk's, the cheque leaves the desk's view and is
-- no longer handed over, and the desk stores what its movements sum.

set term ^ ;

execute block
as
  declare variable v_caixa integer;
  declare variable v_conta integer;
  declare variable v_hora varchar(5);
  declare variable v_cheque integer;
  declare variable v_debito integer;
  declare variable v_caixasaida integer;
  declare variable v_quando timestamp;
  declare variable v_reabriu timestamp;
  declare variable v_ultima timestamp;
  declare variable v_fechou timestamp;
  declare variable v_entre smallint;
  declare variable v_mudou smallint;
  declare variable v_dinheiro numeric(15,2);
  declare variable v_cheques numeric(15,2);
  declare variable v_cartao numeric(15,2);
  declare variable v_debitos numeric(15,2);
  declare variable v_comissao numeric(15,2);
  declare variable v_total numeric(15,2);
  declare variable v_transf numeric(15,2);
begin
  for select c.cai_codigo, c.cta_codigo, c.cai_hrfechamento
        from caixa c
       where c.cai_codigo > 0
         and c.cai_status = 1
        into :v_caixa, :v_conta, :v_hora
  do
  begin
    v_mudou = 0;
    -- The desk's logged reopenings, each at the start of its minute.
    v_ultima = null;
    select max(dateadd(cast(substring(l.log_hora from 1 for 2) as integer) * 60
                         + cast(substring(l.log_hora from 4 for 2) as integer)
                       minute to cast(l.log_data as timestamp)))
      from logsql l
     where l.log_hora similar to '[0-9]{2}:[0-9]{2}'
       and lower(l.log_sql) starting with 'update caixa set cai_status = 0'
       and (l.log_sql like '%cai_codigo = ' || :v_caixa
            or l.log_sql like '%cai_codigo = ' || :v_caixa || ' %')
      into :v_ultima;
    -- The last closing: the time it stored, on the first day from the last
    -- reopening on that has that time after it.
    v_fechou = null;
    if (v_ultima is not null and v_hora similar to '[0-9]{2}:[0-9]{2}') then
    begin
      v_fechou = dateadd(cast(substring(v_hora from 1 for 2) as integer) * 60
                           + cast(substring(v_hora from 4 for 2) as integer)
                         minute to cast(cast(v_ultima as date) as timestamp));
      if (v_fechou <= v_ultima) then
        v_fechou = dateadd(1 day to v_fechou);
    end

    if (v_ultima is not null) then
    for select k.bcx_codigo
          from bancocaixa k
         where k.cai_codigo = :v_caixa
           and k.bcx_tipo + 0 = 2
           and k.bcx_natureza = 'C'
           and coalesce(k.bcx_caixa, 1) = 1
           and coalesce(k.bcx_ctaatual, k.cta_codigo) is distinct from :v_conta
          into :v_cheque
    do
    begin
      v_debito = null;
      v_caixasaida = null;
      select first 1 t.bcx_codigo, t.cai_codigo, t.bcx_dthrgerou
        from bancocaixa t
       where t.bcx_codtransf = :v_cheque
         and t.bcx_tipo + 0 = 6
       order by t.bcx_codigo + 0
        into :v_debito, :v_caixasaida, :v_quando;

      -- The last reopening before the exit.
      v_reabriu = null;
      if (v_debito is not null
          and coalesce(v_caixasaida, -1) <= 0
          and exists (select 1
                        from bancocaixa t
                       where t.bcx_codigo = :v_debito
                         and t.cta_codigo = :v_conta)) then
        select max(dateadd(cast(substring(l.log_hora from 1 for 2) as integer) * 60
                             + cast(substring(l.log_hora from 4 for 2) as integer)
                           minute to cast(l.log_data as timestamp)))
          from logsql l
         where l.log_data <= cast(:v_quando as date)
           and l.log_hora similar to '[0-9]{2}:[0-9]{2}'
           and lower(l.log_sql) starting with 'update caixa set cai_status = 0'
           and (l.log_sql like '%cai_codigo = ' || :v_caixa
                or l.log_sql like '%cai_codigo = ' || :v_caixa || ' %')
           and dateadd(cast(substring(l.log_hora from 1 for 2) as integer) * 60
                         + cast(substring(l.log_hora from 4 for 2) as integer)
                       minute to cast(l.log_data as timestamp)) <= :v_quando
          into :v_reabriu;

      if (v_reabriu is not null) then
      begin
        -- A closing between that reopening and the exit: a commission debit
        -- booked then, or the last closing when no reopening came after it.
        v_entre = 0;
        if (exists (select 1
                      from bancocaixa b
                      join baixa x on x.bxa_codigo = b.bxa_codigo
                      join recpag r on r.rpg_codigo = x.rpg_codigo and r.rpg_parcela = x.rpg_parcela
                     where b.cai_codigo = :v_caixa
                       and b.bcx_natureza = 'D'
                       and r.rpg_tipo = 0
                       and r.rpg_natureza = 5
                       and b.bcx_dthrgerou >= dateadd(1 minute to :v_reabriu)
                       and b.bcx_dthrgerou < :v_quando)) then
          v_entre = 1;
        if (v_reabriu = v_ultima and (v_fechou is null or v_fechou <= v_quando)) then
          v_entre = 1;

        if (v_entre = 0) then
        begin
          update bancocaixa
             set cai_codigo = :v_caixa
           where bcx_codigo = (select max(t.bcx_codigo + 0)
                                 from bancocaixa t
                                where t.bcx_codtransf = :v_cheque
                                  and t.bcx_tipo + 0 = 5
                                  and t.bcx_codigo + 0 < :v_debito);
          update bancocaixa set cai_codigo = :v_caixa where bcx_codigo = :v_debito;
          update bancocaixa set bcx_caixa = 0, bcx_entregue = null where bcx_codigo = :v_cheque;
          v_mudou = 1;
        end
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
