// The header record of a purchase invoice: the defaults of a new row, the save
// checks in their order, the numbering of the invoices the company prints, the
// follow-ups of a save and the purchase-order check before a deletion.
#include <QString>
#include <cmath>
#include <set>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_NotaEntradaChave.h"

namespace {

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Conversion goes through Unicode text, so accented letters are raised as well, which a byte-wise
// conversion of UTF-8 would miss. The duplicate check compares the result with the database's
// UPPER.
std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
// Text made of spaces counts as blank, just like null.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
// Null and a stored 0 become the same number. Where the difference matters, the checks test IsNull
// themselves.
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Strips punctuation from tax numbers and access keys so they can be compared: "12.3/4-5" becomes
// "12345". Text without digits gives an empty string.
std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
std::string TextoNumero(double n) { return db::FloatToStr(n); }

// Shows the message and then aborts, which cancels the save or deletion in progress. As it never
// returns, code after a failed check can rely on the condition having passed.
[[noreturn]] void Para(const std::string& texto, ui::MsgDlgType tipo = ui::mtError) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// Fetches a single value over the main database connection, the same one on which the table locks
// are taken. Counts are read through Numero, so a null result counts as 0.
db::Value Consulta(const std::string& sql, const db::Params& p) {
  return DataModule_Library->Database1.Handle()->QueryValue(sql, p);
}

}  // namespace

// --- defaults -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::DataSet& ds) {
  // Fills a row that has just been inserted, before the clerk sees it. These are starting values:
  // the save checks later replace some of them, such as ORIGEM for return invoices.
  ds.FieldByName("TIPO_FRETE").SetAsString("C");
  for (const char* f : {"TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL"}) ds.FieldByName(f).SetAsFloat(0);
  auto seq = AbreConsulta("SELECT /*PRG# 1753*/ TALVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQ FROM DUAL");
  // The key is drawn from the sequence now and not at the save, so that other records and queries
  // can refer to the invoice by it. A cancelled insertion leaves a gap in the numbers.
  ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(seq->FieldByName("SEQ").AsFloat());
  if (!Q_Empresa.Active()) Q_Empresa.Open();
  const double escolhida = EmpresaEscolhida();
  // A chosen company of 0 means none was chosen, and the current company is used instead: 0 chosen
  // with 3 current gives 3.
  const double empresa = escolhida != 0 ? escolhida : static_cast<double>(EmpresaAtual());
  ds.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  // AbreConsulta hands back a query already open, so a trivial statement is used to obtain the
  // object. It is closed at once and given the real text, whose parameter must be set before
  // opening.
  auto e = AbreConsulta("SELECT 1 FROM DUAL");
  e->Close();
  e->SQL().SetText("SELECT /*PRG# 1753*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM TALVO_FIS.EMPRESA E"
                   " JOIN TALVO_FIS.PAIS P ON P.CODIGO_PAIS = E.CODIGO_PAIS WHERE E.CODIGO_EMPRESA = :E");
  e->ParamByName("E").SetAsFloat(empresa);
  e->Open();
  // The join drops a company whose country is not registered. In that case name, state and country
  // are left as they were, and the insertion goes on.
  if (!e->IsEmpty()) {
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(e->FieldByName("RAZAO_SOCIAL").Value());
    ds.FieldByName("UF_EMPRESA").SetValue(e->FieldByName("UF").Value());
    ds.FieldByName("CODIGO_PAIS").SetValue(e->FieldByName("CODIGO_PAIS").Value());
    // Series A is preset for this country code alone; for other countries the series is left for
    // the clerk to fill.
    if (e->FieldByName("CODIGO_PAIS").AsFloat() == 598) ds.FieldByName("SERIE").SetAsString("A");
  }
  ds.FieldByName("CONFERIDA").SetAsString("N");
  // The server's date is used, not the workstation's, and floor removes the time of day: 45000.75
  // becomes 45000. Later checks compare dates by whole days.
  ds.FieldByName("DATA_ENTRADA").SetAsDateTime(std::floor(DataHoraServidor()));
  ds.FieldByName("SENHA").SetAsFloat(ProximaSequencia("TALVO_Mat.SQ_Senha_Nota"));
  for (const char* f : {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO"})
    ds.FieldByName(f).SetAsFloat(0);
  // Code and description describe the same state and must be kept in step: the checks look at the
  // code, while the step after a save looks at the description.
  ds.FieldByName("SITUACAO").SetAsString("A");
  ds.FieldByName("DESCRICAO_SITUACAO").SetAsString("ABERTA");
  ds.FieldByName("ORIGEM").SetAsString("M");
  ds.FieldByName("TRANSFERENCIA").SetAsFloat(0);
  ds.FieldByName("CODIGO_INDICE").SetAsString("1");
  ds.FieldByName("IMPORTADA").SetAsFloat(0);
  ds.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").SetAsString("NE");
  for (const char* f : {"RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO"}) ds.FieldByName(f).SetAsFloat(0);
  // The detail form may not exist when a row is inserted, hence the test.
  if (Detalhe) Detalhe->HabilitaFornecedorOuCliente(0);
}

// --- helpers of the checks -------------------------------------------------------------------------

bool TF_Nota_Entrada_Novo::ModeloDocumentoEletronico() {
  // A disabled key field makes the answer false whatever the model is. The save then treats the
  // invoice as not electronic and clears its access key.
  if (!Detalhe || !Detalhe->DBEdit_ChaveAcessoNFe->Enabled()) return false;
  const db::Field& modelo = Q_Nota_Entrada.FieldByName("ID_MODELO_DOCUMENTO_EFD");
  if (modelo.IsNull()) return false;
  // The model's own ELETRONICO flag decides; a model that is not found or has no flag counts as
  // not electronic.
  const db::Value e = BuscaCampo("TALVO_FIS.MODELO_DOCUMENTO_EFD", "ELETRONICO", "ID_MODELO_DOCUMENTO_EFD", modelo.Value());
  return Numero(e) == 1;
}

// Walks from the record to the root of its chain of complements. A chain that comes back to an
// invoice already visited ends there, on the last invoice found before the revisit.
TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(TRetornoNFOrigem registro) {
  // Holds the starting invoice from the outset, so a chain that returns to it is recognised as
  // well.
  std::set<double> visitadas{registro.sequencial_nota_entrada};
  for (;;) {
    db::Query& q = Q_BuscaNFOrigem;
    q.Close();
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(registro.codigo_empresa);
    // The complement number and series of the current record are looked up as the number and
    // series of the next. If 30 complements 20 and 20 complements 10, the walk goes 30, 20, 10 and
    // returns 10 once nothing is found for it.
    q.ParamByName("NOTA_COMPLEMENTO").SetAsFloat(registro.Nota_Complemento);
    q.ParamByName("SERIE_COMPLEMENTO").SetAsString(registro.Serie_Complemento);
    q.ParamByName("DEVOLUCAO").SetAsFloat(registro.devolucao);
    q.ParamByName("COD_CLI_FOR").SetAsFloat(registro.cod_cli_for);
    q.Open();
    // When the very first lookup finds nothing, the record comes back exactly as it was passed in.
    if (q.IsEmpty()) break;
    const double seq = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    // The test comes before the record is replaced. With 30 pointing to 20 and 20 back to 30, the
    // loop stops on seeing 30 again and returns 20.
    if (!visitadas.insert(seq).second) break;
    TRetornoNFOrigem r;
    r.codigo_empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
    r.sequencial_nota_entrada = seq;
    r.devolucao = static_cast<int>(q.FieldByName("DEVOLUCAO").AsFloat());
    // The party of a return invoice is a client and that of other invoices a supplier, so the code
    // for the next lookup comes from the matching column.
    r.cod_cli_for = Numero(q.FieldByName(r.devolucao == 1 ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR"));
    r.Nota_Entrada = Numero(q.FieldByName("NOTA_ENTRADA"));
    r.Serie = q.FieldByName("SERIE").AsString();
    r.Nota_Complemento = Numero(q.FieldByName("NOTA_COMPLEMENTO"));
    r.Serie_Complemento = q.FieldByName("SERIE_COMPLEMENTO").AsString();
    registro = r;
  }
  Q_BuscaNFOrigem.Close();
  return registro;
}

// --- save checks ----------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::DataSet& ds) {
  // The checks run in their numbered order and the first refusal cancels the save. Some also write
  // to the record, and later ones read what earlier ones wrote, so moving a check can change its
  // result. The detail form is used without a test and must exist before a row is posted.
  TF_Nota_Entrada_Detalhe_Novo& d = *Detalhe;
  auto f = [&ds](const char* nome) -> db::Field& { return ds.FieldByName(nome); };
  const bool insere = ds.State() == db::DataSetState::Insert;
  // The situation as stored before this edit. A new row has none, and its null reads as empty
  // text, so it never counts as already closed.
  const db::Value situacaoGravada = insere ? db::Value() : f("SITUACAO").OldValue();
  const db::Value categoria = f("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
  // Looks up one column of the chosen category at each call. Without a category the answer is
  // null, which Numero turns into 0, so the category's flags all count as off.
  auto daCategoria = [&categoria](const char* coluna) {
    return categoria.IsNull() ? db::Value()
                              : BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", coluna, "SEQUENCIAL_CATEGORIA_ENTRADA",
                                           categoria);
  };

  // 1. Invoices of the accounting API.
  if (!f("IMPORTACAO_VELMORRA_API").IsNull())
    Para("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
         "de Manutenção Nota Entrada! ");
  // 2. A key the tax authority refused.
  const std::string erroSefaz = Trim(d.ErroChaveAcessoSefaz);
  // The refusal found by the detail form blocks the save only while a key is filled in; clearing
  // the key lets the invoice pass this check.
  if ((erroSefaz == "CANCELADA" || erroSefaz == "NÃO LOCALIZADA") && !Vazio(f("CHAVE_ACESSO_NFE")))
    Para("Não é permitido gravar essa Nota com a Chave de acesso " + Trim(f("CHAVE_ACESSO_NFE").AsString()) +
         " pois ela se encontra com a situação " + d.ErroChaveAcessoSefaz + ", na SEFAZ! Por favor,verifique! ");
  // 3. The producer's series.
  if (d.vNFE_Produtor_Rural == 1 && !Vazio(f("SERIE"))) {
    double serie = 0;
    // Both limits are accepted: 920 and 969 pass, 919 and 970 do not. A series that is not a
    // number is refused too, while a blank one skips the check.
    if (!db::TryStrToFloat(Trim(f("SERIE").AsString()), serie) || serie < 920 || serie > 969)
      Para("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
           "Parametros Comerciais, aba Faturamento!");
  }
  // 4. The party.
  if (!ImportacaoAutomatica && Vazio(f(d.CampoParte().c_str())))
    Para("Informe o " + d.Label1->Caption() + " para prosseguir com o cadastro da Nota de Entrada");
  // 5. A possible duplicate that differs only in the letter case of the kind.
  {
    // With both codes filled the supplier wins, matching the DECODE and NVL of the statement
    // below. The kind has to be compared as well, because supplier 15 and client 15 are different
    // parties.
    const bool temFornecedor = !f("CODIGO_FORNECEDOR").IsNull();
    const double parte = temFornecedor ? Numero(f("CODIGO_FORNECEDOR")) : Numero(f("CODIGO_CLIENTE"));
    // Missing numbers are compared as 0 and missing series as one space on both sides, since in
    // Oracle null never equals null and an empty string is null. The last condition keeps an
    // edited invoice from matching itself.
    std::string sql =
        "SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.CODIGO_EMPRESA = :EMPRESA"
        " AND DECODE(N.CODIGO_FORNECEDOR, NULL, 'C', 'F') = :TIPO"
        " AND NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :PARTE AND NVL(N.NOTA_ENTRADA, 0) = :NUMERO"
        " AND NVL(N.SERIE, ' ') = :SERIE AND UPPER(N.ESPECIE) = :ESPECIE AND N.ORIGEM = :ORIGEM"
        " AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL";
    db::Params p{{"EMPRESA", f("CODIGO_EMPRESA").Value()}, {"TIPO", temFornecedor ? "F" : "C"}, {"PARTE", parte},
                 {"NUMERO", Numero(f("NOTA_ENTRADA"))},
                 {"SERIE", Vazio(f("SERIE")) ? std::string(" ") : f("SERIE").AsString()},
                 {"ESPECIE", Upper(f("ESPECIE").AsString())}, {"ORIGEM", f("ORIGEM").AsString()},
                 {"SEQUENCIAL", Numero(f("SEQUENCIAL_NOTA_ENTRADA"))}};
    // The rural property narrows the search when filled in; otherwise invoices of any property can
    // match.
    if (!f("ID_PROPRIEDADE_RURAL").IsNull()) {
      sql += " AND N.ID_PROPRIEDADE_RURAL = :PROPRIEDADE";
      p.push_back({"PROPRIEDADE", f("ID_PROPRIEDADE_RURAL").Value()});
    }
    // This one is a question and not a refusal: the clerk may save the possible duplicate, and any
    // answer other than yes cancels.
    if (Numero(Consulta(sql, p)) > 0 &&
        ui::MessageDlg("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em "
                       "maiúsculo ou minúsculo no campo \"Espécie\".\nDeseja realmente gravar essa Nota Fiscal?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      ui::Abort();
  }
  // 6. Inactive parties.
  struct Parte {
    // The invoice field with the party's code, and below it the field with its name; both must be
    // filled for the party to be checked. The next two give the table and key column in which its
    // entity is found.
    const char* codigo;
    const char* nome;
    const char* tabela;
    const char* chave;
    const char* mensagem;
  };
  const Parte partes[] = {
      {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "TALVO_MAT.FORNECEDOR", "CODIGO_FORNECEDOR",
       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
      {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "TALVO_FIN.CLIENTE", "CODIGO_CLIENTE",
       "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
      {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "TALVO_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA",
       "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
      {"CODIGO_FUNCIONARIO", "NOME", "TALVO_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
       "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
  };
  for (const Parte& pt : partes) {
    // Parties that the invoice does not use are passed over: a code that is null or 0, or a name
    // left blank.
    if (Numero(f(pt.codigo)) == 0 || Vazio(f(pt.nome))) continue;
    // Whether a party is active is recorded on its entity, so the code is first translated into
    // ID_ENTIDADE. A party without one is looked up as entity 0.
    const db::Value entidade = BuscaCampo(pt.tabela, "ID_ENTIDADE", pt.chave, f(pt.codigo).Value());
    if (EntidadeAtiva(Numero(entidade)) != 1) Para(pt.mensagem);
  }
  // 7. The fiscal model, while the invoice is open.
  if (!d.NotaFechada() && Vazio(f("CODIGO_MODELO_DOCUMENTO"))) {
    // The page has to be the active one before the focus is set, because a control on a hidden
    // page cannot take it. Both happen before the message, which ends the save.
    d.PageControl1->SetActivePage(d.TabSheetItens);
    d.Foca(d.DBEdit_Modelo);
    Para("É necessário informar o Modelo do Documento na Aba Dados! ");
  }
  // 8. The category and the supplier.
  const db::Value devolucaoCategoria = daCategoria("DEVOLUCAO");
  // Reading the key column back proves that the category exists; an unknown category skips this
  // whole check.
  if (!categoria.IsNull() && !BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_CATEGORIA_ENTRADA",
                                         "SEQUENCIAL_CATEGORIA_ENTRADA", categoria)
                                  .IsNull()) {
    if (Numero(devolucaoCategoria) != 1) {
      // The '#' tells two cases apart. An active supplier without a calculation form gives "#",
      // which is accepted and copies nothing; null means that no active supplier was found, and
      // the save is refused.
      const db::Value difal = BuscaCampo("TALVO_MAT.FORNECEDOR", "NVL(FORMA_CALCULO_DIFAL, '#')", "CODIGO_FORNECEDOR",
                                         f("CODIGO_FORNECEDOR").Value(), "SITUACAO = 'A'");
      if (difal.IsNull()) {
        d.Foca(d.DBEdit1);
        Para("Fornecedor inexistente ou inativo!");
      }
      if (Texto(difal) != "#" && !Trim(Texto(difal)).empty()) f("FORMA_CALCULO_DIFAL").SetAsString(Texto(difal));
    }
    // An inactive category is refused here for new rows with a message of its own. On edits it is
    // caught later by the permission check, which also asks for an active category.
    if (Numero(daCategoria("ATIVA")) == 0 && insere) Para("Categoria informada não está ativa!");
  }
  // 9. The numbers of issuer and recipient for the key test.
  std::string emitente;
  // A rural property takes precedence as issuer: the document comes from the entity behind the
  // property, not from the supplier's or client's tax number.
  if (!f("ID_PROPRIEDADE_RURAL").IsNull()) {
    emitente = Texto(Consulta(std::string("SELECT /*PRG# 1753*/ ") + compras::kSqlDocumentoPropriedadeRural +
                                  " FROM TALVO_PEC.PROPRIEDADE_RURAL PR JOIN TALVO_VEN.ENTIDADE E"
                                  " ON E.ID_ENTIDADE = PR.ID_ENTIDADE WHERE PR.ID_PROPRIEDADE_RURAL = :PROPRIEDADE",
                              {{"PROPRIEDADE", f("ID_PROPRIEDADE_RURAL").Value()}}));
  } else {
    // Punctuation is removed because the key contains digits alone.
    emitente = Digitos(!f("CODIGO_FORNECEDOR").IsNull() ? f("CGC_FORNECEDOR").AsString() : f("CGC_CLIENTE").AsString());
  }
  // With no company chosen the recipient's number is passed empty to the key test.
  const double escolhida = EmpresaEscolhida();
  const std::string destinatario =
      escolhida == 0 ? std::string()
                     : Digitos(Texto(BuscaCampo("TALVO_FIS.EMPRESA", "CGC", "CODIGO_EMPRESA", db::Value(escolhida))));
  // 10. The access key of electronic models.
  if (ModeloDocumentoEletronico()) {
    if (!Vazio(f("CHAVE_ACESSO_NFE"))) {
      double serie = 0;
      // The series is turned into an integer for the key test, so it must be a whole number: "12"
      // passes, while "1.5", "A" and a blank series are refused.
      if (!db::TryStrToFloat(Trim(f("SERIE").AsString()), serie) || serie != std::floor(serie)) {
        d.Foca(d.DBEdit_Serie);
        Para("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!", ui::mtWarning);
      }
      const std::string uf = f("UF_CLIENTE_FORNECEDOR").AsString();
      // NVL separates two faults of the register: null means the state has no row, and 0 means the
      // row exists without an agency code. Each has its own message.
      const db::Value estado = BuscaCampo("TALVO_MAT.ESTADO", "NVL(CODIGO_ORGAO_SEFAZ, 0)", "UF", db::Value(uf));
      if (estado.IsNull())
        Para("Estado (" + uf + ") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor "
             "Verifique o Cadastro!", ui::mtWarning);
      if (Numero(estado) == 0)
        Para("É Necessário informar o Código do Orgão Sefaz para o Estado " + uf +
             ", Esse Código deve ser informado no Cadastro de estado!", ui::mtWarning);
      // The result of the conversion is not tested; the model starts at 0 for text that is not a
      // number.
      double modelo = 0;
      db::TryStrToFloat(Trim(f("CODIGO_MODELO_DOCUMENTO").AsString()), modelo);
      // Compares the key's digits with the state, the parties, number, series, model and issue
      // date of the invoice. An empty text means agreement; anything else is the message to show.
      const std::string erro = ValidaChaveAcesso(
          Digitos(f("CHAVE_ACESSO_NFE").AsString()), static_cast<int>(Numero(estado)), emitente, destinatario,
          static_cast<int>(Numero(f("NOTA_ENTRADA"))), static_cast<int>(serie), static_cast<int>(modelo),
          f("DATA_EMISSAO").IsNull() ? 0 : f("DATA_EMISSAO").AsDateTime());
      // A key that does not agree with the invoice is never saved, also when the import drives the
      // save without the form: the import reports the refusal with its other inconsistencies.
      if (!erro.empty()) {
        d.Foca(d.DBEdit_ChaveAcessoNFe);
        Para(erro, ui::mtWarning);
      }
    } else {
      d.Foca(d.DBEdit_ChaveAcessoNFe);
      Para("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!", ui::mtWarning);
    }
  } else {
    // Invoices that are not electronic are stored without a key, so one typed before the model was
    // changed does not stay behind.
    f("CHAVE_ACESSO_NFE").Clear();
  }
  // 11. The complement number.
  if (Numero(f("NOTA_COMPLEMENTO")) == Numero(f("NOTA_ENTRADA")) &&
      f("SERIE").AsString() == f("SERIE_COMPLEMENTO").AsString()) {
    // Shown through the application's message box for the sake of its title. The box does not stop
    // anything by itself, so the Abort after it is what cancels the save.
    GetApplication()->MessageBox("O N° da NF(" + TextoNumero(Numero(f("NOTA_ENTRADA"))) + "/" + f("SERIE").AsString() +
                                     ")" + " não pode ser igual ao N° da NF Complementar(" +
                                     TextoNumero(Numero(f("NOTA_COMPLEMENTO"))) + "/" +
                                     f("SERIE_COMPLEMENTO").AsString() + ")",
                                 ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
    ui::Abort();
  }
  // 12. Purchase orders issued after the invoice.
  if (d.validar_emissao_compra() && !f("DATA_EMISSAO").IsNull() &&
      Numero(Consulta("SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND DATA_EMISSAO > :EMISSAO",
                      {{"NOTA", Numero(f("SEQUENCIAL_NOTA_ENTRADA"))},
                       db::Param{"EMISSAO", db::Value(f("DATA_EMISSAO").AsDateTime()), true}})) > 0)
    Para("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !");
  // 13. The origin of return invoices.
  if (insere && Numero(devolucaoCategoria) == 1)
    f("ORIGEM").SetAsString(Numero(daCategoria("IMPRIME_NOTA_DEVOLUCAO")) == 1 ? "D" : "M");
  // 14. The reception of the goods.
  const db::Value solicitaRecepcao = daCategoria("SOLICITA_NUMERO_RECEPCAO");
  if (vFluxoEntrada == "EN" && Numero(devolucaoCategoria) != 1) {
    // The starting point for the walk to the origin. It is filled from the record being saved,
    // which may not be in the table yet.
    TRetornoNFOrigem r;
    r.codigo_empresa = Numero(f("CODIGO_EMPRESA"));
    r.sequencial_nota_entrada = Numero(f("SEQUENCIAL_NOTA_ENTRADA"));
    r.Nota_Entrada = Numero(f("NOTA_ENTRADA"));
    r.Serie = f("SERIE").AsString();
    r.Nota_Complemento = Numero(f("NOTA_COMPLEMENTO"));
    r.Serie_Complemento = f("SERIE_COMPLEMENTO").AsString();
    r.devolucao = static_cast<int>(Numero(devolucaoCategoria));
    r.cod_cli_for = Numero(f("CODIGO_FORNECEDOR"));
    // For a complement category the reception is looked for under the original invoice, so number,
    // series and supplier are all replaced by those of the root of the chain.
    if (Numero(daCategoria("NOTA_COMPLEMENTO")) == 1) r = BuscaNFOrigem(r);
    // Receptions are stored by entity and not by supplier code, so the code is translated first.
    const db::Value entidade = BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", db::Value(r.cod_cli_for));
    const bool recepcao =
        Numero(Consulta("SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_VEN.RECEPCAO_PRODUTO WHERE NUMERO_NOTA_ENTRADA = :N"
                        " AND SERIE = :S AND ID_ENTIDADE = :E",
                        {{"N", r.Nota_Entrada}, {"S", r.Serie}, {"E", Numero(entidade)}})) > 0;
    if (Texto(daCategoria("ATUALIZA_ESTOQUE_ENTRADA")) == "S") {
      if (recepcao && Numero(solicitaRecepcao) == 1 && f("ID_RECEPCAO_PRODUTO").IsNull())
        Para("Não existe recepção para esta nota. É necessário recepcionar a mercadoria.");
    } else if (recepcao) {
      Para("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta nota.\n"
           "Não é possível gravar a nota.");
    }
  }
  // 15. A reception number the category asks for.
  if (Numero(solicitaRecepcao) == 1 && f("ID_RECEPCAO_PRODUTO").IsNull())
    Para("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta nota.\n"
         "Informe uma Recepção!");
  // 16. Accounting under the unified chart of accounts.
  if (d.plano_contas_unificado == 1) {
    // Loads Q_ContaContabil for the commitment on the invoice; the tests below read that query and
    // must come after it.
    d.verifica_conta_contabil(f("CODIGO_EMPENHO").Value());
    if (!d.Q_ContaContabil.IsEmpty() && Numero(d.Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO")) >= 1) {
      // The cost object has to be active and linked to this very account. The test is made only
      // when the account has at least one cost object.
      const bool permitido =
          Numero(Consulta("SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_GER.OBJETO_CUSTO O"
                          " JOIN TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X ON X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
                          " WHERE O.CODIGO_OBJETO_CUSTO = :O AND O.ATIVO = 1 AND X.CODIGO_CONTA_CONTABIL = :C",
                          {{"O", Numero(f("CODIGO_OBJETO_CUSTO"))},
                           {"C", d.Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").AsFloat()}})) > 0;
      if (!permitido) Para("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    }
    // Without an account, or with one that has no cost centre, a cost object has no place on the
    // invoice and is removed.
    if (d.Q_ContaContabil.IsEmpty() || Numero(d.Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO")) == 0)
      f("CODIGO_OBJETO_CUSTO").Clear();
    if (!f("CODIGO_EMPENHO").IsNull()) {
      // The commitment code, written as text, must be the number of an account. That account must
      // belong to the company or to the company it is a branch of, and have no accounts beneath
      // it.
      const bool valida =
          Numero(Consulta(
              "SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_GER.EMPENHO EM JOIN TALVO_FIS.CONTA_CONTABIL C"
              " ON C.CONTA = TO_CHAR(EM.CODIGO_EMPENHO)"
              " WHERE EM.CODIGO_EMPENHO = :EMPENHO AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1"
              " AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI"
              " WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
              " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0",
              {{"EMPENHO", Numero(f("CODIGO_EMPENHO"))}, {"EMPRESA", Numero(f("CODIGO_EMPRESA"))}})) > 0;
      if (!valida)
        Para("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
             "configurá-la no cadastro de Plano de Contas! ");
    }
  }
  // 17. The origin of a return complement, when the invoice is being closed.
  if (Numero(daCategoria("NOTA_COMPLEMENTO")) == 1 && Numero(devolucaoCategoria) == 1) {
    // Counts invoices with the complement's number and series. The invoice in the table is matched
    // by its client, or by its supplier if it has no client.
    const bool existe =
        Numero(Consulta("SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :N"
                        " AND SERIE = :S AND NVL(CODIGO_CLIENTE, CODIGO_FORNECEDOR) = :C",
                        {{"N", Numero(f("NOTA_COMPLEMENTO"))}, {"S", f("SERIE_COMPLEMENTO").AsString()},
                         {"C", Numero(f("CODIGO_CLIENTE"))}})) > 0;
    // A missing origin is tolerated while the invoice stays open. Going from A to F is refused,
    // and so is a new row saved as F; an invoice already stored as F is not stopped again.
    if (!existe && f("SITUACAO").AsString() == "F" && Texto(situacaoGravada) != "F") {
      GetApplication()->MessageBox("A categoria Informada (" + f("NOME_CATEGORIA").AsString() +
                                       ") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \nA NF informada (" +
                                       TextoNumero(Numero(f("NOTA_COMPLEMENTO"))) + "-" +
                                       f("SERIE_COMPLEMENTO").AsString() + ") não existe.",
                                   ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
      ui::Abort();
    }
  }
  // 18. Both invoice tables locked until the save's transaction ends, before the numbering.
  if (utiliza_nfe == 1 && tipo_ambiente == 1 && f("ORIGEM").AsString() == "D" && insere) {
    // Only new return invoices of origin D come here, and the origin was set by check 13, which
    // must therefore run earlier. Other sessions wait to write to these tables but can still read
    // them. Code that locks both tables should keep this order, or two sessions could block each
    // other.
    db::Connection& c = *DataModule_Library->Database1.Handle();
    c.Execute("LOCK TABLE TALVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE");
    c.Execute("LOCK TABLE TALVO_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
  }
  // 19. A cancelled electronic document.
  if (d.retornaSituacaoNfe(Numero(f("SEQUENCIAL_NOTA_ENTRADA"))) == "C" && f("SITUACAO").AsString() != "C")
    f("SITUACAO").SetAsString("C");
  // 20. The number of an invoice the company prints.
  if (insere && Numero(f("IMPRIME_NOTA")) == 1) {
    // Closed first so that the new parameters take effect and the number is read afresh, after any
    // table locks have been taken.
    d.Q_NumeroNFe.Close();
    d.Q_NumeroNFe.ParamByName("CODIGO_EMPRESA").SetAsFloat(Numero(f("CODIGO_EMPRESA")));
    // A return takes precedence over the producer's setting: returns ask for DS even when that
    // setting is on, then come NEP for producers and NE for the rest.
    d.Q_NumeroNFe.ParamByName("TIPO_NOTA")
        .SetAsString(Numero(devolucaoCategoria) == 1 ? "DS" : d.vNFE_Produtor_Rural == 1 ? "NEP" : "NE");
    d.Q_NumeroNFe.Open();
    // Overwrites whatever number the record had. As this is done for new rows only, later edits
    // keep the number they were given.
    f("NOTA_ENTRADA").SetAsFloat(d.Q_NumeroNFe.FieldByName("NUMERO_NOTA").AsFloat());
    d.Q_NumeroNFe.Close();
  }
  // 21. Animal purchase orders.
  if (Numero(daCategoria("EXIGE_ORDEM_COMPRA_ANIMAIS")) == 1 && d.valida_ordem_compra_animais) {
    d.qryOrdCompAnimais.Close();
    d.qryOrdCompAnimais.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Numero(f("SEQUENCIAL_NOTA_ENTRADA")));
    d.qryOrdCompAnimais.Open();
    // The answer is kept before the query is closed, because the message below aborts and would
    // otherwise leave the query open.
    const bool vazia = d.qryOrdCompAnimais.IsEmpty();
    d.qryOrdCompAnimais.Close();
    if (vazia) Para("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!");
  }
  // 22. A negative total.
  if (Numero(f("VALOR_TOTAL")) < 0)
    Para("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos Produtos ou "
         "dos Serviços ou se o valor do desconto não está deixando o total da nota com valor Negativo!",
         ui::mtWarning);
  // 23. The stamp number (country 5860).
  if (!Q_ConfigTalvo.Active()) Q_ConfigTalvo.Open();
  // The stamp is checked for this country alone and only when one was typed; a blank stamp number
  // is let through.
  if (!Q_ConfigTalvo.IsEmpty() && Q_ConfigTalvo.FieldByName("CODIGO_PAIS_EMPRESA").AsFloat() == 5860 &&
      !Vazio(f("NUMERO_TIMBRADO"))) {
    auto t = AbreConsulta("SELECT 1 FROM DUAL");
    t->Close();
    // The stamp must belong to the invoice's supplier. For an invoice with a client, a supplier
    // that shares the client's entity is accepted too.
    t->SQL().SetText(
        "SELECT /*PRG# 1753*/ CT.ID_CONTROLE_TIMBRADO, CT.DATA_VALIDADE FROM TALVO_FIS.CONTROLE_TIMBRADO CT"
        " WHERE CT.NUMERO_TIMBRADO = :NUMERO AND (CT.CODIGO_FORNECEDOR = :FORNECEDOR OR CT.CODIGO_FORNECEDOR IN"
        " (SELECT F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = F.ID_ENTIDADE"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE)) ORDER BY CT.DATA_VALIDADE");
    t->ParamByName("NUMERO").SetAsString(Trim(f("NUMERO_TIMBRADO").AsString()));
    t->ParamByName("FORNECEDOR").SetAsFloat(Numero(f("CODIGO_FORNECEDOR")));
    t->ParamByName("CLIENTE").SetAsFloat(Numero(f("CODIGO_CLIENTE")));
    t->Open();
    if (t->IsEmpty()) Para("Número Timbrado inválido ou não cadastrado! Por favor, verifique!");
    // The rows are ordered by expiry date, so if the same stamp number is registered twice, the
    // one that expires first supplies the control id and the date.
    f("ID_CONTROLE_TIMBRADO").SetValue(t->FieldByName("ID_CONTROLE_TIMBRADO").Value());
    f("DATA_VALIDADE").SetValue(t->FieldByName("DATA_VALIDADE").Value());
  }
  // 24. The contract instalment.
  if (d.contrato_despesa == 1 && !f("ID_CONTRATO").IsNull() && !f("VENCIMENTO_PARCELA").IsNull() &&
      !f("DATA_ENTRADA").IsNull() &&
      std::floor(f("VENCIMENTO_PARCELA").AsDateTime()) < std::floor(f("DATA_ENTRADA").AsDateTime()))
    Para("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
         "contrato!");
  // 25. The user's permission for the category (on every save).
  if (!categoria.IsNull()) {
    // The count is 1 if the category is active and either has no permissions per user or lists the
    // connected database user. USER is the Oracle login, so the stored name is raised to upper
    // case to match it.
    const bool permitida =
        Numero(Consulta("SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA T"
                        " WHERE T.SEQUENCIAL_CATEGORIA_ENTRADA = :C AND NVL(T.ATIVA, 0) = 1"
                        " AND (NVL(T.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM"
                        " TALVO_MAT.CATEGORIA_ENTRADA_USUARIO U WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA ="
                        " T.SEQUENCIAL_CATEGORIA_ENTRADA AND UPPER(U.USUARIO) = USER))",
                        {{"C", categoria}})) > 0;
    if (!permitida) Para("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!");
  }
  // 26. While the invoice is open: the physical reception and the transport documents' towns.
  if (!d.NotaFechada()) {
    if (Numero(daCategoria("POSSUI_RECEPCAO_FISICA")) == 1) {
      // Finds the receptions of this invoice by number, series, company and supplier. The first by
      // id is the one compared; when there is none, or it has no date, nothing is asked.
      auto r = AbreConsulta("SELECT 1 FROM DUAL");
      r->Close();
      r->SQL().SetText(
          "SELECT /*PRG# 1753*/ R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO FROM TALVO_VEN.RECEPCAO_PRODUTO R"
          " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
          " WHERE R.NUMERO_NOTA_ENTRADA = :N AND R.SERIE = :S AND R.CODIGO_EMPRESA = :EMPRESA"
          " AND R.TIPO_DOCUMENTO = 'N' AND E.CODIGO_ENTIDADE = :FORNECEDOR ORDER BY R.ID_RECEPCAO_PRODUTO");
      r->ParamByName("N").SetAsFloat(Numero(f("NOTA_ENTRADA")));
      r->ParamByName("S").SetAsString(f("SERIE").AsString());
      r->ParamByName("EMPRESA").SetAsFloat(Numero(f("CODIGO_EMPRESA")));
      r->ParamByName("FORNECEDOR").SetAsFloat(Numero(f("CODIGO_FORNECEDOR")));
      r->Open();
      if (!r->IsEmpty() && !r->FieldByName("DATA_RECEPCAO").IsNull()) {
        const double recepcao = std::floor(r->FieldByName("DATA_RECEPCAO").AsDateTime());
        // A missing entry date becomes 0 and so differs from the reception's date, which leads to
        // the same question as a wrong one.
        const double entrada = f("DATA_ENTRADA").IsNull() ? 0 : std::floor(f("DATA_ENTRADA").AsDateTime());
        if (recepcao != entrada) {
          const std::string id = TextoNumero(r->FieldByName("ID_RECEPCAO_PRODUTO").AsFloat());
          const std::string data = db::DateToStr(recepcao);
          // Tested before the question, since taking over the reception date would put the entry
          // before the issue. With reception on the 10th and issue on the 11th the save is
          // refused; with issue on the 9th the clerk is asked.
          if (!f("DATA_EMISSAO").IsNull() && std::floor(f("DATA_EMISSAO").AsDateTime()) > recepcao)
            Para("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior "
                 "que a Data da Recepção Física das mercadorias! Recepção Física no. " + id + " feita na data: " +
                 data + "! Verifique!", ui::mtWarning);
          // The two dates may not stay different: yes copies the reception's date into the
          // invoice, and any other answer cancels the save.
          if (ui::MessageDlg("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das "
                             "mercadorias! Recepção Física no. " + id + " feita na data: " + data +
                             "! Deseja atualizar a Data Entrada da Nota? (S/N)",
                             ui::mtInformation, ui::mbYesNo) != ui::mrYes)
            ui::Abort();
          f("DATA_ENTRADA").SetAsDateTime(recepcao);
        }
      }
    }
    const std::string modelo = Trim(f("CODIGO_MODELO_DOCUMENTO").AsString());
    // Origin and destination are demanded on new rows and on those not stored as closed, so
    // reopening an old closed invoice does not fail at once for lack of towns.
    if ((modelo == "57" || modelo == "63" || modelo == "67") && (insere || Texto(situacaoGravada) != "F")) {
      if (f("ORIGEM_FRETE").IsNull())
        Para("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por favor, "
             "verifique!");
      if (f("DESTINO_FRETE").IsNull())
        Para("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. Por "
             "favor, verifique!");
    }
  }
}

// --- after a save, before a deletion ----------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(db::DataSet& ds) {
  // Everything below concerns the detail form, or a save made through it; without that form the
  // step is skipped whole.
  if (!Detalhe) return;
  const QColor menu = QColor(240, 240, 240);
  if (!ds.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull()) {
    // Once saved with a category, the invoice keeps it: field and button are disabled together so
    // that neither way of changing it remains. The company is treated alike below.
    Detalhe->DBEdit_Categoria->SetEnabled(false);
    Detalhe->DBEdit_Categoria->SetColor(menu);
    Detalhe->btnCategoria->SetEnabled(false);
  }
  if (!ds.FieldByName("CODIGO_EMPRESA").IsNull()) {
    Detalhe->DBEdit_Empresa->SetEnabled(false);
    Detalhe->DBEdit_Empresa->SetColor(menu);
    Detalhe->btnEmpresa->SetEnabled(false);
  }
  // Closing an invoice that the company does not print updates the return report it came from. A
  // null IMPRIME_NOTA counts as not printed. The update is repeated harmlessly if the closed
  // invoice is saved again, as it sets the same value.
  if (ds.FieldByName("DESCRICAO_SITUACAO").AsString() == "FECHADA" && Numero(ds.FieldByName("IMPRIME_NOTA")) == 0 &&
      !ds.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").IsNull())
    DataModule_Library->Database1.Handle()->ExecuteWith(
        "UPDATE /*PRG# 1753*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SITUACAO = 'I' WHERE ID_BOLETIM_OCORRENCIA_DEV = :B",
        {{"B", ds.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value()}});
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::DataSet& ds) {
  // Purchase orders tied to the invoice have to be removed first. One linked row is enough to
  // refuse, and the abort inside Para is what cancels the deletion.
  if (Numero(Consulta("SELECT /*PRG# 1753*/ COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"N", Numero(ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA"))}})) > 0)
    Para("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR A NOTA");
}
