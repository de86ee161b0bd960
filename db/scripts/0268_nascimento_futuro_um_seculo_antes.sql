-- Birth dates an earlier version stored in the future: its date fields read a
-- two-digit year in the window around the current one, so "010145" was kept
-- as 01/01/2045. Everyone born 1927-1946 and typed that way has such a date:
-- no age is shown for him and the plan's age limit never weighs on him. A
-- birth date is never after today, so every one stored after the day this
-- update runs goes back 100 years (again, for one still ahead after that):
-- the holder's, the company partner's, the dependants' and the staff's.
--
-- Each change of a member's date (his own, his partner's, a dependant's,
-- deleted ones too) is a member event "TROCA DE DATA DE NASCIMENTO", shown on
-- the record, naming whose date it was and both dates. Staff records keep no
-- member events: each staff date changed gets an audit row (logsql) under
-- the staff editor's name. The update then shows how many were changed and
-- the contracts whose holder is now past the configured age limit
-- (avisoatualizacao); no status is changed here: the member's editor blocks
-- such a holder when his record is saved, as it does every holder past it.

set term ^ ;

execute block
as
  declare variable v_codigo integer;
  declare variable v_contrato varchar(30);
  declare variable v_nome varchar(100);
  declare variable v_dependente integer;
  declare variable v_antes date;
  declare variable v_depois date;
  declare variable v_titulares integer = 0;
  declare variable v_socios integer = 0;
  declare variable v_dependentes integer = 0;
  declare variable v_colaboradores integer = 0;
  declare variable v_limite integer = 0;
  declare variable v_excedidos varchar(2000) = '';
  declare variable v_mais integer = 0;
  declare variable v_texto varchar(4000);

  -- The date as the screens show it.
  declare function br(d date) returns varchar(10)
  as
  begin
    return lpad(extract(day from d), 2, '0') || '/' || lpad(extract(month from d), 2, '0') || '/' ||
           lpad(extract(year from d), 4, '0');
  end

  declare function um_seculo_antes(d date) returns date
  as
    declare variable r date;
  begin
    r = d;
    while (r > current_date) do r = dateadd(-100 year to r);
    return r;
  end

  -- The member's event of one date changed: whose it was, then both dates.
  declare procedure evento(membro integer, texto varchar(300))
  as
  begin
    insert into pessoaevento (pev_codigo, pes_codigo, pev_data, pev_hora, pev_evento, pev_texto, pev_usuario,
                              pev_tela, pev_mostratelacad)
    values (gen_id(gen_pessoaevento, 1), :membro, current_date,
            substring(cast(current_time as varchar(20)) from 1 for 5), 'TROCA DE DATA DE NASCIMENTO', :texto,
            'ATUALIZAÇÃO DO BANCO', 'ATUALIZAÇÃO DO BANCO', 1);
  end
begin
  select coalesce(cfg_idadelimite, 0) from config where cfg_codigo = 1 into :v_limite;
  v_limite = coalesce(v_limite, 0);

  -- The holders.
  for select pes_codigo, pes_contrato, pes_dtnascimento from pessoa
       where pes_natureza = 1 and pes_dtnascimento > current_date
       order by pes_codigo
      into :v_codigo, :v_contrato, :v_antes do
  begin
    v_depois = um_seculo_antes(v_antes);
    update pessoa set pes_dtnascimento = :v_depois where pes_codigo = :v_codigo and pes_natureza = 1;
    execute procedure evento(v_codigo, 'TITULAR: DE ' || br(v_antes) || ' PARA ' || br(v_depois));
    v_titulares = v_titulares + 1;
    v_contrato = coalesce(nullif(trim(v_contrato), ''), 'código ' || v_codigo);
    -- His age as the member's editor counts it on its save.
    if (v_limite > 0 and datediff(year from v_depois to current_date) -
          iif(extract(month from current_date) * 100 + extract(day from current_date) <
              extract(month from v_depois) * 100 + extract(day from v_depois), 1, 0) > v_limite) then
    begin
      if (char_length(v_excedidos) + char_length(v_contrato) + 2 > 1900) then
        v_mais = v_mais + 1;
      else if (v_excedidos = '') then
        v_excedidos = v_contrato;
      else
        v_excedidos = v_excedidos || ', ' || v_contrato;
    end
  end

  -- A company member's partner.
  for select pes_codigo, pes_socionome, pes_sociodtnasc from pessoa
       where pes_natureza = 1 and pes_sociodtnasc > current_date
       order by pes_codigo
      into :v_codigo, :v_nome, :v_antes do
  begin
    v_depois = um_seculo_antes(v_antes);
    update pessoa set pes_sociodtnasc = :v_depois where pes_codigo = :v_codigo and pes_natureza = 1;
    execute procedure evento(v_codigo, 'SÓCIO' || iif(coalesce(trim(v_nome), '') = '', '', ' ' || trim(v_nome)) ||
                                       ': DE ' || br(v_antes) || ' PARA ' || br(v_depois));
    v_socios = v_socios + 1;
  end

  -- The dependants, under their member.
  for select pes_codigo, dep_codigo, dep_nome, dep_dtnascimento from dependente
       where dep_dtnascimento > current_date
       order by pes_codigo, dep_codigo
      into :v_codigo, :v_dependente, :v_nome, :v_antes do
  begin
    v_depois = um_seculo_antes(v_antes);
    update dependente set dep_dtnascimento = :v_depois where pes_codigo = :v_codigo and dep_codigo = :v_dependente;
    execute procedure evento(v_codigo, 'DEPENDENTE ' || v_dependente ||
                                       iif(coalesce(trim(v_nome), '') = '', '', ' - ' || trim(v_nome)) ||
                                       ': DE ' || br(v_antes) || ' PARA ' || br(v_depois));
    v_dependentes = v_dependentes + 1;
  end

  -- The staff.
  for select col_codigo, col_dtnascimento from colaborador
       where col_dtnascimento > current_date
       order by col_codigo
      into :v_codigo, :v_antes do
  begin
    v_depois = um_seculo_antes(v_antes);
    update colaborador set col_dtnascimento = :v_depois where col_codigo = :v_codigo;
    insert into logsql (log_codigo, log_acao, log_data, log_hora, log_usuario, log_micro, log_sql, log_tela)
    values (gen_id(gen_logsql, 1), 'U', current_date, substring(cast(current_time as varchar(20)) from 1 for 5),
            'ATUALIZAÇÃO DO BANCO', null,
            'UPDATE COLABORADOR SET COL_DTNASCIMENTO = ''' || cast(:v_depois as varchar(10)) ||
              ''' WHERE COL_CODIGO = ' || :v_codigo || ' (DATA DE NASCIMENTO DE ' || br(:v_antes) || ' PARA ' ||
              br(:v_depois) || ')',
            'Cadastro de colaborador');
    v_colaboradores = v_colaboradores + 1;
  end

  if (v_titulares + v_socios + v_dependentes + v_colaboradores > 0) then
  begin
    v_texto = 'Datas de nascimento gravadas no futuro por uma versão anterior (o ano de dois dígitos lido no ' ||
              'século seguinte, "010145" como 01/01/2045) foram levadas 100 anos para trás: ' ||
              v_titulares || ' de associados, ' || v_socios || ' de sócios, ' || v_dependentes ||
              ' de dependentes e ' || v_colaboradores || ' de colaboradores. Cada troca está nos eventos do ' ||
              'associado ("TROCA DE DATA DE NASCIMENTO") e, a dos colaboradores, no log de auditoria.';
    if (v_excedidos <> '') then
      v_texto = v_texto || ascii_char(10) || 'Com a data certa, passaram do limite de idade de ' || v_limite ||
                ' anos os associados destes contratos: ' || v_excedidos ||
                iif(v_mais > 0, ' e mais ' || v_mais, '') ||
                '. Como todo associado acima do limite, eles são bloqueados quando o cadastro é gravado.';
    insert into avisoatualizacao (ava_codigo, ava_versao, ava_texto)
    values (gen_id(gen_avisoatualizacao, 1), 268, :v_texto);
  end
end^

set term ; ^
