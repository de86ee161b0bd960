-- recpag_biu keeps rpg_dtprimeirabaixa with the other figures it takes from
-- the title's settlement rows: the earliest bxa_dtbaixa. A title without
-- settlement rows keeps what its insert wrote as paid on one day (a manual
-- entry's rpg_dtbaixa), until its first settlement row; the reversal of its
-- last settlement reopens it with no day. The titles of before get theirs
-- through this trigger in the next script, once it is committed.

set term ^ ;

alter trigger recpag_biu
as
  declare variable natureza smallint;
  declare variable outra smallint;
  declare variable qtde integer;
  declare variable abatido numeric(15,2);
  declare variable pago numeric(15,2);
  declare variable juros numeric(15,2);
  declare variable multa numeric(15,2);
  declare variable desconto numeric(15,2);
  declare variable primeira date;
  declare variable dtbaixa date;
  declare variable caixa integer;
  declare variable comissao numeric(15,2);
begin
  -- Member and supplier codes may coincide: the title keeps the person's
  -- nature too (receivable: member 1, payable: supplier 2, or the only
  -- nature the person has).
  if ((inserting and new.pes_natureza is null)
      or (updating and new.pes_natureza is not distinct from old.pes_natureza
          and (new.pes_codigo is distinct from old.pes_codigo
               or iif(coalesce(new.rpg_tipo, 1) = 0, 0, 1) <>
                  iif(coalesce(old.rpg_tipo, 1) = 0, 0, 1)))) then
  begin
    natureza = iif(coalesce(new.rpg_tipo, 1) = 0, 2, 1);
    if (not exists(select 1 from pessoa p
                   where p.pes_codigo = new.pes_codigo
                     and p.pes_natureza = :natureza)) then
    begin
      outra = null;
      select first 1 p.pes_natureza from pessoa p
       where p.pes_codigo = new.pes_codigo
       order by p.pes_natureza
        into :outra;
      if (outra is not null) then
        natureza = outra;
    end
    new.pes_natureza = natureza;
  end

  -- The member's contract goes with the title for the booklet's bar code.
  if ((inserting and new.pes_contrato is null)
      or (updating and new.pes_contrato is not distinct from old.pes_contrato
          and (new.pes_codigo is distinct from old.pes_codigo
               or new.pes_natureza is distinct from old.pes_natureza))) then
    new.pes_contrato = (select p.pes_contrato from pessoa p
                         where p.pes_codigo = new.pes_codigo
                           and p.pes_natureza = new.pes_natureza);

  select count(*),
         coalesce(sum(coalesce(b.bxa_valor, 0) - coalesce(b.bxa_juros, 0)
                      - coalesce(b.bxa_multa, 0)), 0),
         coalesce(sum(coalesce(b.bxa_valor, 0) - coalesce(b.bxa_desconto, 0)), 0),
         coalesce(sum(coalesce(b.bxa_juros, 0)), 0),
         coalesce(sum(coalesce(b.bxa_multa, 0)), 0),
         coalesce(sum(coalesce(b.bxa_desconto, 0)), 0),
         min(b.bxa_dtbaixa)
    from baixa b
   where b.rpg_codigo = new.rpg_codigo
     and b.rpg_parcela = new.rpg_parcela
    into :qtde, :abatido, :pago, :juros, :multa, :desconto, :primeira;

  if (qtde > 0) then
  begin
    select first 1 b.bxa_dtbaixa, b.cai_codigo
      from baixa b
     where b.rpg_codigo = new.rpg_codigo
       and b.rpg_parcela = new.rpg_parcela
     order by b.bxa_dtbaixa desc nulls last, b.bxa_codigo desc
      into :dtbaixa, :caixa;

    comissao = (select coalesce(sum(b.bxa_vlrcomissao), 0)
                  from baixa b
                 where b.rpg_codigo = new.rpg_codigo
                   and b.rpg_parcela = new.rpg_parcela
                   and b.cai_codigo is not distinct from :caixa);

    new.rpg_juros = juros;
    new.rpg_multa = multa;
    new.rpg_desconto = desconto;
    new.rpg_vlrpago = pago;
    new.rpg_dtprimeirabaixa = primeira;
    new.rpg_dtbaixa = dtbaixa;
    new.cai_codigo = caixa;
    new.rpg_vlrcomissao = comissao;
  end
  else if (inserting) then
  begin
    new.rpg_juros = coalesce(new.rpg_juros, 0);
    new.rpg_multa = coalesce(new.rpg_multa, 0);
    new.rpg_desconto = coalesce(new.rpg_desconto, 0);
    new.rpg_vlrpago = coalesce(new.rpg_vlrpago, 0);
    new.rpg_vlrcomissao = coalesce(new.rpg_vlrcomissao, 0);
    new.rpg_dtprimeirabaixa = new.rpg_dtbaixa;
  end
  else
  begin
    new.rpg_juros = 0;
    new.rpg_multa = 0;
    new.rpg_desconto = 0;
    new.rpg_vlrpago = 0;
    new.rpg_dtprimeirabaixa = null;
    new.rpg_dtbaixa = null;
    new.cai_codigo = null;
    new.rpg_vlrcomissao = 0;
  end

  new.rpg_vlrtotal = coalesce(new.rpg_valor, 0) + new.rpg_juros
                     + new.rpg_multa - new.rpg_desconto;
  new.rpg_vlrpendente = maxvalue(new.rpg_vlrtotal - new.rpg_vlrpago, 0);
end^

alter trigger recpag_bu_sem_baixa
as
begin
  if (rdb$get_context('USER_TRANSACTION', 'VELKOR_REABRE_TITULO')
        is distinct from old.rpg_codigo || '/' || old.rpg_parcela
      and not exists(select 1 from baixa b
                      where b.rpg_codigo = new.rpg_codigo
                        and b.rpg_parcela = new.rpg_parcela)) then
  begin
    new.rpg_juros = coalesce(old.rpg_juros, 0);
    new.rpg_multa = coalesce(old.rpg_multa, 0);
    new.rpg_desconto = coalesce(old.rpg_desconto, 0);
    new.rpg_vlrpago = coalesce(old.rpg_vlrpago, 0);
    new.rpg_dtbaixa = old.rpg_dtbaixa;
    new.rpg_dtprimeirabaixa = old.rpg_dtbaixa;
    new.cai_codigo = old.cai_codigo;
    new.rpg_vlrcomissao = coalesce(old.rpg_vlrcomissao, 0);
    new.rpg_vlrtotal = coalesce(new.rpg_valor, 0) + new.rpg_juros
                       + new.rpg_multa - new.rpg_desconto;
    new.rpg_vlrpendente = maxvalue(new.rpg_vlrtotal - new.rpg_vlrpago, 0);
  end
end^

set term ; ^
