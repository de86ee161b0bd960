-- A manual account entry (and the fee of a manual reconciliation, which is
-- one) names a supplier in "Pessoa", on a credit as on a debit. It stored its
-- title without the person's nature, and recpag_biu took a receivable as the
-- member's whenever a member held the same code (member and supplier codes
-- come from two generators that both start at 1): the supplier's money
-- showed as the member's in the receipts, the dashboard, his paid fees and an
-- agreement's closing. The entry now stores the supplier's nature itself.
--
-- 1. The titles the entry wrote before (origin 3 with a person: the entry is
--    the only writer of such titles, and its person was always a supplier)
--    become the supplier's. A title that was a member's in the data leaves
--    that member an event "LANÇAMENTO DE FORNECEDOR RETIRADO", shown on his
--    record, naming the title, its value and the supplier; any other gets an
--    audit row (logsql) under the entry's screen. An agreement closing
--    already closed that billed one keeps it as it was closed: its rows are
--    the bill sent. One saved and not yet closed bills it no more: its line
--    stays, taken out of the bill by the update, and its totals lose it. The
--    update then tells how many titles moved and which closings billed them
--    (avisoatualizacao).
-- 2. recpag_biu leaves the nature of a title without a person empty: a title
--    no one is named on (a bank's charge, a desk commission of an owner with
--    no supplier record) is nobody's, not a supplier's by its kind. A writer
--    that names a person and not the nature (an older version's) still gets
--    the nature its kind implies, or the only one the code has; every writer
--    of this version names it.

set term ^ ;

execute block
as
  declare variable v_codigo integer;
  declare variable v_parcela integer;
  declare variable v_pessoa integer;
  declare variable v_antes smallint;
  declare variable v_valor numeric(15,2);
  declare variable v_emissao date;
  declare variable v_historico varchar(1000);
  declare variable v_fechamento integer;
  declare variable v_fornecedor varchar(100);
  declare variable v_texto varchar(2000);
  declare variable v_titulos integer = 0;
  declare variable v_eventos integer = 0;
  declare variable v_fechamentos varchar(2000) = '';
  declare variable v_retirados varchar(2000) = '';
  declare variable v_cobranca integer;  -- a closing billing the title
  declare variable v_fechador varchar(60);
  declare variable v_cobrado numeric(15,2);
  declare variable v_natcobrada integer;
  declare variable v_aviso varchar(4000);

  declare function br(d date) returns varchar(10)
  as
  begin
    return lpad(extract(day from d), 2, '0') || '/' || lpad(extract(month from d), 2, '0') || '/' ||
           lpad(extract(year from d), 4, '0');
  end

  -- A closing's number added once to a notice's list, which stays short.
  declare function junta(lista varchar(2000), codigo integer) returns varchar(2000)
  as
  begin
    if (position(',' || codigo || ',' in ',' || replace(lista, ' ', '') || ',') > 0
        or char_length(lista) >= 1200) then
      return lista;
    return iif(lista = '', '', lista || ', ') || codigo;
  end

  declare function reais(v numeric(15,2)) returns varchar(30)
  as
  begin
    return replace(cast(coalesce(v, 0) as varchar(30)), '.', ',');
  end
begin
  for select r.rpg_codigo, r.rpg_parcela, r.pes_codigo, r.pes_natureza, r.rpg_valor, r.rpg_dtemissao,
             r.rpg_historico, r.fcv_codigo
        from recpag r
       where r.rpg_origem = 3 and r.pes_codigo > 0 and r.pes_natureza is distinct from 2
       order by r.rpg_codigo, r.rpg_parcela
      into :v_codigo, :v_parcela, :v_pessoa, :v_antes, :v_valor, :v_emissao, :v_historico, :v_fechamento do
  begin
    update recpag set pes_natureza = 2 where rpg_codigo = :v_codigo and rpg_parcela = :v_parcela;
    v_titulos = v_titulos + 1;

    v_fornecedor = null;
    select first 1 trim(pes_nome) from pessoa where pes_codigo = :v_pessoa and pes_natureza = 2
      into :v_fornecedor;
    v_texto = 'TÍTULO ' || v_codigo || '/' || v_parcela || ' DE ' || reais(v_valor) ||
              iif(v_emissao is null, '', ', EMITIDO EM ' || br(v_emissao)) ||
              iif(coalesce(trim(v_historico), '') = '', '', ', ' || trim(substring(v_historico from 1 for 200))) ||
              ': LANÇAMENTO MANUAL DO FORNECEDOR ' || v_pessoa ||
              iif(v_fornecedor is null, '', ' - ' || v_fornecedor);
    -- The closings that bill it (the one the title points at, or any with
    -- its line in the bill).
    for select c.fcv_codigo, trim(coalesce(c.fcv_micrologfechamento, ''))
          from (select f.fcv_codigo from fechamentoconveniorpg f
                 where f.rpg_codigo = :v_codigo and f.rpg_parcela = :v_parcela and f.fcr_situacao = 1
                union
                select cast(:v_fechamento as integer) from rdb$database) x
          join fechamentoconvenio c on c.fcv_codigo = x.fcv_codigo
         order by c.fcv_codigo
          into :v_cobranca, :v_fechador do
    begin
      if (v_fechador <> '') then
      begin
        v_texto = v_texto || '. ESTÁ NO FECHAMENTO DE CONVÊNIO Nº ' || v_cobranca ||
                  ', QUE FICA COMO FOI FECHADO';
        v_fechamentos = junta(v_fechamentos, v_cobranca);
      end
      else
      begin
        -- Not closed yet: no bill went out with it. Its line is taken out
        -- as a user takes one out, and the header's sums lose its value:
        -- the entry writes no title nature, so the line is among the
        -- bill's others, on which no discount falls (a later save sums the
        -- lines again in any case).
        v_cobrado = null;
        v_natcobrada = null;
        select f.rpg_valor, f.rpg_natureza from fechamentoconveniorpg f
         where f.fcv_codigo = :v_cobranca and f.rpg_codigo = :v_codigo and f.rpg_parcela = :v_parcela
           and f.fcr_situacao = 1
          into :v_cobrado, :v_natcobrada;
        if (v_cobrado is not null) then
        begin
          update fechamentoconveniorpg
             set fcr_situacao = 0, fcr_dthrexclusao = current_timestamp,
                 fcr_micrologexclusao = 'ATUALIZAÇÃO DO BANCO'
           where fcv_codigo = :v_cobranca and rpg_codigo = :v_codigo and rpg_parcela = :v_parcela;
          if (coalesce(v_natcobrada, 0) <> 1) then
            update fechamentoconvenio
               set fcv_vlrsubtotal = fcv_vlrsubtotal - :v_cobrado, fcv_total = fcv_total - :v_cobrado
             where fcv_codigo = :v_cobranca;
        end
        update recpag set fcv_codigo = null
         where rpg_codigo = :v_codigo and rpg_parcela = :v_parcela and fcv_codigo = :v_cobranca;
        v_texto = v_texto || '. ESTAVA NO FECHAMENTO DE CONVÊNIO Nº ' || v_cobranca ||
                  ', AINDA NÃO FECHADO, E FOI RETIRADO DELE';
        v_retirados = junta(v_retirados, v_cobranca);
      end
    end

    if (v_antes = 1 and exists(select 1 from pessoa where pes_codigo = :v_pessoa and pes_natureza = 1)) then
    begin
      insert into pessoaevento (pev_codigo, pes_codigo, pev_data, pev_hora, pev_evento, pev_texto, pev_usuario,
                                pev_tela, pev_mostratelacad)
      values (gen_id(gen_pessoaevento, 1), :v_pessoa, current_date,
              substring(cast(current_time as varchar(20)) from 1 for 5), 'LANÇAMENTO DE FORNECEDOR RETIRADO',
              :v_texto || '. O FORNECEDOR TEM O MESMO CÓDIGO DESTE ASSOCIADO E O TÍTULO ESTAVA GRAVADO COMO DELE.',
              'ATUALIZAÇÃO DO BANCO', 'ATUALIZAÇÃO DO BANCO', 1);
      v_eventos = v_eventos + 1;
    end
    else
      insert into logsql (log_codigo, log_acao, log_data, log_hora, log_usuario, log_micro, log_sql, log_tela)
      values (gen_id(gen_logsql, 1), 'U', current_date, substring(cast(current_time as varchar(20)) from 1 for 5),
              'ATUALIZAÇÃO DO BANCO', null,
              'UPDATE RECPAG SET PES_NATUREZA = 2 WHERE RPG_CODIGO = ' || :v_codigo || ' AND RPG_PARCELA = ' ||
                :v_parcela || ' (' || :v_texto || '; NATUREZA DA PESSOA ANTES: ' ||
                coalesce(cast(:v_antes as varchar(6)), 'NENHUMA') || ')',
              'Cadastro de movimentação na conta corrente');
  end

  if (v_titulos > 0) then
  begin
    v_aviso = 'Lançamentos manuais na conta corrente (e tarifas da conciliação manual) feitos para um fornecedor ' ||
              'estavam gravados sem dizer de quem eram e foram tomados como do associado de mesmo código: ' ||
              v_titulos || ' título(s) voltaram a ser dos seus fornecedores e deixam os recebimentos, o ' ||
              'painel e as parcelas pagas dos associados. ' ||
              iif(v_eventos > 0, v_eventos || ' estão nos eventos do associado ("LANÇAMENTO DE FORNECEDOR ' ||
                                 'RETIRADO"); ', '') ||
              iif(v_titulos > v_eventos, (v_titulos - v_eventos) || ' no log de auditoria. ', '');
    if (v_fechamentos <> '') then
      v_aviso = v_aviso || 'Os fechamentos de convênio já fechados que cobraram algum deles ficam como foram ' ||
                'fechados: nº ' || v_fechamentos || '. ';
    if (v_retirados <> '') then
      v_aviso = v_aviso || 'Saíram dos fechamentos de convênio ainda não fechados que os cobravam: nº ' ||
                v_retirados || '.';
    insert into avisoatualizacao (ava_codigo, ava_versao, ava_texto)
    values (gen_id(gen_avisoatualizacao, 1), 269, :v_aviso);
  end
end^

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
  -- nature too, as its writer names it. A title without a person has none.
  -- One whose writer named the person only (an older version's) gets the
  -- nature its kind implies (receivable: member 1, payable: supplier 2), or
  -- the only nature the person has.
  if ((inserting and new.pes_natureza is null)
      or (updating and new.pes_natureza is not distinct from old.pes_natureza
          and (new.pes_codigo is distinct from old.pes_codigo
               or iif(coalesce(new.rpg_tipo, 1) = 0, 0, 1) <>
                  iif(coalesce(old.rpg_tipo, 1) = 0, 0, 1)))) then
  begin
    if (new.pes_codigo is null) then
      new.pes_natureza = null;
    else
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

set term ; ^
