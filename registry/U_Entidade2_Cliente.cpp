/*
 * Runs the client side of an entity: the client row and the lists hanging from it (delivery
 * places, owners, dependants, credit requests, documents, agents, charges, occurrences). The
 * constructor writes the statements and builds the screen, FormCreate opens the data for the
 * entity in F_Entidade2_Detalhe, and FormShow decides what may be edited. Rows are held in cached
 * updates until they are applied. GravaCliente is the central path: it copies the entity's data
 * over, posts through qryClienteBeforePost and stores row, role and price tables together. Lists
 * need a stored client, so their add buttons call GravaAntesDoFilho first.
 */
#include "registry/U_Entidade2_Cliente.h"

#include <QString>
#include <cmath>
#include <stdexcept>
#include <QUrl>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/db/DelphiDate.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2ClienteContaCategoria.h"
#include "registry/U_Entidade2_Cliente_Anexo.h"
#include "registry/U_Entidade2_Cliente_Dependente.h"
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"
#include "registry/U_Entidade2_Cliente_Proprietario.h"
#include "registry/ServicosRegistro.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/PerguntaGravar.h"
#include "foundation/NumeroDigitado.h"

// Set at the end of the constructor and cleared by the destructor if it still names that form.
// Other dialogs, such as the account category one, reach the client form through it and must allow
// for null.
TF_Entidade2_Cliente* F_Entidade2_Cliente = nullptr;

namespace {

const char* const kPRG = "/*PRG#4358*/";

// Columns written by both statements of the client row.
const char* const kColunas[] = {
    "ID_ENTIDADE", "TIPO_PESSOA", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CGC", "ORIGEM",
    // main address
    "ENDERECO", "NUMERO", "CIDADE", "UF", "CEP", "FONE", "BAIRRO", "FAX", "E_MAIL", "CAIXA_POSTAL", "CODIGO_CIDADE",
    "PONTO_REFERENCIA", "LATITUDE", "LONGITUDE",
    // billing address
    "ENDERECO_COBRANCA", "NUMERO_COBRANCA", "BAIRRO_COBRANCA", "CIDADE_COBRANCA", "UF_COBRANCA", "CEP_COBRANCA",
    "CODIGO_CIDADE_COBRANCA", "FONE_COBRANCA", "FAX_COBRANCA", "E_MAIL_COBRANCA", "CAIXA_POSTAL_COBRANCA",
    "CNPJ_COBRANCA", "LATITUDE_COBRANCA", "LONGITUDE_COBRANCA", "PONTO_REFERENCIA_COBRANCA", "HORARIO_ENTREGA",
    // personal data
    "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_SITUACAO_CLIENTE", "ID_SETOR_ENTREGA", "ID_CIDADE_REGIAO", "ID_TIPO_CADASTRO",
    "CGC_MATRIZ", "SUFRAMA", "DATA_VALIDADE_SUFRAMA", "SEQUENCIA_ENTREGA", "ORGAO_PUBLICO", "CONTATO", "CARGO_CONTATO",
    "INSCRICAO_MUNICIPAL", "CODIGO_EAN",
    // credit
    "FORMA_ANALISE_CREDITO",
    // tax
    "BENEFICIO_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "OBS_PIS_COFINS_BENEFICIO", "REGIME_RICMS_DECRETO_49113",
    "ISENTO_SUBSTITUICAO_TRIBUTARIA", "ISENTA_PEPS", "CONSUMIDOR_FINAL", "CALCULA_ICMSST_ANTECIPADO",
    "MOTIVO_ICMSST_ANTECIPADO", "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "DESCONTO_VENDA_ECF", "EXPORTAR_MODULO_PDV",
    // sales preferences
    "SEQUENCIAL_MODELO_ROTULO", "SEQUENCIAL_TIPO_CLIENTE", "TIPO_TROCA", "SEQUENCIAL_TABELA_PRECO", "ID_TIPO_TABELA",
    "ID_TIPO_FATURAMENTO", "ID_ARQUIVO_FATURAMENTO", "QUEBRA_NOTA_ITENS", "QUEBRA_NOTA_LINHA", "TOTAL_ITENS_QUEBRA",
    "ESPECIE_PAGAMENTO", "QUANTIDADE_DIAS_BLOQUEIO", "BLOQUEIO_AUTOMATICO", "INCLUIR_TAXA_ADICIONAL",
    "PERCENTUAL_MORA_DIARIA", "PERMITIR_DESCONTO_ESPECIAL", "INCLUIR_TELEMARKETING", "UTILIZA_PARAMETRO_EXPORTACAO",
    "LIMITE_DATA_PRODUCAO", "EXIGE_INF_PEDIDO_COMPRA_XML", "PERMITE_EXPEDIR_PROD_VENCIDO", "COBRAR_FRETE_VENDA",
    "CODIGO_MODALIDADE_FRETE", "LAYOUT_ETQ_CLIENTE_EXPEDICAO", "HORARIO_RECEBIMENTO", "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
    "ID_LAYOUT_ARQUIVO_EXP_REC", "DIAS_VENCIMENTO_PERMITIDOS", "UTILIZA_DIAS_FIXOS_VENCIMENTO", "TIPO_DIAS_PERMITIDOS",
    "DIAS_SEMANA_PERMITIDOS", "OBSERVACAO", "CODIGO_CONTA_CONTABIL",
    // commercial information
    "ID_CLIENTE_TAMANHO", "ID_TIPO_ATENDIMENTO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "BANDEJADO",
    "ID_PUBLICO_VENDAS", "ID_CANAL_VENDAS", "ID_CLIENTE_NIVEIS"};
// Written only when the row is created.
const char* const kSoInsercao[] = {"COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO", "COMPRA_QUI_HORARIO",
                                   "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO", "STATUS_COMPRA"};
// 08:00 as a fraction of a day.
const double kOitoHoras = 0.333333333333333;

// Goes through QString, so the text is taken as UTF-8 and Unicode white space is removed as well
// as plain blanks.
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Keeps the digits and drops mask characters, so that documents can be compared and measured
// whatever their formatting: "111.222.333-44" gives "11122233344", eleven characters.
std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
// Text made of blanks alone counts as empty here.
bool Vazio(const std::string& s) { return Trim(s).empty(); }

// Releases a form made for one use when the block ends (also on failure).
struct Libera {
  // May be null, in which case nothing is freed. Declare the guard right after creating the form,
  // so that an exception in any later call still releases it; a copy of the guard would release
  // the same form twice.
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

}  // namespace

// --- construction ---------------------------------------------------------------------

TF_Entidade2_Cliente::TF_Entidade2_Cliente(ui::Component* owner) : TF_DetailGrid2(owner, "F_Entidade2_Cliente") {
  SetCaption("Entidade Cliente");
  SetClientSize(870, 660);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryCliente, &qryLocalEntrega, &Q_Limite, &Q_Documentacao, &Q_Entidade2_Proprietario,
                       &Q_Dependentes, &Q_ClienteRepresentante, &Q_ValidaPanel, &Q_ParametrosVenda,
                       &Q_ValidaTipoAtendimento, &Q_Instrucao_Cliente, &Q_Especie_Cobranca, &Q_Ocorrencia})
    q->SetDatabase(base);

  // --- the client row ---
  qryCliente.SetCachedUpdates(true);
  // Post leaves the row in the cache; the statements of upd_Cliente run only at ApplyUpdates. The
  // query joins many tables, so it needs these hand-written statements to be stored at all.
  qryCliente.SetUpdateObject(&upd_Cliente);
  // The left joins bring descriptions for display, so a client whose optional codes are empty
  // still appears. LIMITE_CREDITO_AJUSTADO is computed: a limit of 5000 gives 5000, a negative
  // limit gives the requested value or 0, and a limit of zero or null gives the requested value,
  // which may itself be null.
  qryCliente.SQL().SetLines({
      std::string("SELECT ") + kPRG + " V.*, CC.CONTA, CC.DESCRICAO_CONTA,",
      "       TCA.CODIGO CODIGO_TIPO_CADASTRO, TCA.DESCRICAO DESCRICAO_TIPO_CADASTRO,",
      "       TP.DESCRICAO DESCRICAO_TABELA_PRECO, TP.NUMERO_TABELA,",
      "       TT.DESCRICAO DESCRICAO_TIPO_TABELA, TF.DESCRICAO DESCRICAO_TIPO_FATURAMENTO,",
      "       AF.DESCRICAO DESCRICAO_ARQUIVO_FATURAMENTO, LE.DESCRICAO LAYOUT_ETQ_CLIENTE_DESCRICAO,",
      "       TAC.DESCRICAO DESC_FORMA_ANALISE_CREDITO, LA.DESCRICAO DESCRICAO_LAYOUT,",
      "       TCL.DESCRICAO DESCRICAO_TIPO_CLIENTE, TCL.DETALHES DETALHE_TIPO_CLIENTE,",
      "       NVL(TCL.UTILIZA_TABELA_PRECO_PADRAO, 0) UTILIZA_TABELA_PRECO_PADRAO,",
      "       TCL.SEQUENCIAL_TABELA_PRECO TIPO_CLIENTE_SEQ_TABELA_PRECO,",
      "       CTA.DESCRICAO DESCRICAO_CLIENTE_TAMANHO, TAT.DESCRICAO DESCRICAO_TIPO_ATENDIMENTO,",
      "       CME.DESCRICAO DESCRICAO_CLIENTE_METRAGEM, CFU.DESCRICAO DESCRICAO_CLIENTE_FUNCIONARIO,",
      "       PVE.DESCRICAO DESCRICAO_PUBLICO_VENDAS, CVE.DESCRICAO DESCRICAO_CANAL_VENDAS, CNI.DESCRICAO NIVEL,",
      "       LS.VALOR_SOLICITADO, LS.SITUACAO SITUACAO_SOLICITACAO,",
      "       DECODE(LS.SITUACAO, 'A', 'Aprovado', 'P', 'Pendente', 'E', 'Em Avaliação', 'C', 'Recusada') INFO_SITUACAO,",
      "       CASE WHEN V.LIMITE_CREDITO > 0 THEN V.LIMITE_CREDITO",
      "            WHEN V.LIMITE_CREDITO < 0 THEN NVL(LS.VALOR_SOLICITADO, 0)",
      "            ELSE LS.VALOR_SOLICITADO END LIMITE_CREDITO_AJUSTADO",
      "  FROM TALVO_FIN.V_CLIENTE V",
      "  JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = V.ID_ENTIDADE",
      "  LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = V.CODIGO_CONTA_CONTABIL",
      "  LEFT JOIN TALVO_FIN.TIPO_CADASTRO TCA ON TCA.ID_TIPO_CADASTRO = V.ID_TIPO_CADASTRO",
      "  LEFT JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO",
      "  LEFT JOIN TALVO_FIN.LIMITE_SOLICITACAO LS ON LS.ID_LIMITE_SOLICITACAO = V.ID_LIMITE_SOLICITACAO",
      "  LEFT JOIN TALVO_VEN.TIPO_TABELA TT ON TT.ID_TIPO_TABELA = V.ID_TIPO_TABELA",
      "  LEFT JOIN TALVO_VEN.TIPO_FATURAMENTO TF ON TF.ID_TIPO_FATURAMENTO = V.ID_TIPO_FATURAMENTO",
      "  LEFT JOIN TALVO_VEN.ARQUIVO_FATURAMENTO AF ON AF.ID_ARQUIVO_FATURAMENTO = V.ID_ARQUIVO_FATURAMENTO",
      "  LEFT JOIN TALVO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = V.LAYOUT_ETQ_CLIENTE_EXPEDICAO",
      "  LEFT JOIN TALVO_FIN.TIPO_ANALISE_CREDITO TAC ON TAC.ID_TIPO_ANALISE_CREDITO = V.FORMA_ANALISE_CREDITO",
      "  LEFT JOIN TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC LA ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = V.ID_LAYOUT_ARQUIVO_EXP_REC",
      "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TCL ON TCL.SEQUENCIAL_TIPO_CLIENTE = V.SEQUENCIAL_TIPO_CLIENTE",
      "  LEFT JOIN TALVO_FIN.CLIENTE_TAMANHO CTA ON CTA.ID_CLIENTE_TAMANHO = V.ID_CLIENTE_TAMANHO",
      "  LEFT JOIN TALVO_VEN.TIPO_ATENDIMENTO TAT ON TAT.ID_TIPO_ATENDIMENTO = V.ID_TIPO_ATENDIMENTO",
      "  LEFT JOIN TALVO_FIN.CLIENTE_METRAGEM CME ON CME.ID_CLIENTE_METRAGEM = V.ID_CLIENTE_METRAGEM",
      "  LEFT JOIN TALVO_FIN.CLIENTE_FUNCIONARIOS CFU ON CFU.ID_CLIENTE_FUNCIONARIOS = V.ID_CLIENTE_FUNCIONARIOS",
      "  LEFT JOIN TALVO_VEN.PUBLICO_VENDAS PVE ON PVE.ID_PUBLICO_VENDAS = V.ID_PUBLICO_VENDAS",
      "  LEFT JOIN TALVO_VEN.CANAL_VENDAS CVE ON CVE.ID_CANAL_VENDAS = V.ID_CANAL_VENDAS",
      "  LEFT JOIN TALVO_FIN.CLIENTE_NIVEIS CNI ON CNI.ID_CLIENTE_NIVEIS = V.ID_CLIENTE_NIVEIS",
      " WHERE V.ID_ENTIDADE = :ID_ENTIDADE"});
  // Insert columns, insert values and update assignments are built in one pass over kColunas, so
  // the two statements cannot drift apart. For CIDADE the pass adds "CIDADE", ":CIDADE" and
  // "CIDADE = :CIDADE". A field that is missing from the array can be shown and edited but is not
  // stored.
  std::string cols, vals, sets;
  for (const char* c : kColunas) {
    const std::string v = std::string(":") + c;
    cols += std::string(cols.empty() ? "" : ", ") + c;
    // On insert a missing state registration becomes '0'; the update writes the value as it is.
    // The comparison is wrapped in std::string so that it compares the text and not the two
    // pointers.
    vals += std::string(vals.empty() ? "" : ", ") + (c == std::string("INSCRICAO_ESTADUAL") ? "NVL(" + v + ", '0')" : v);
    sets += std::string(sets.empty() ? "" : ", ") + c + " = " + v;
  }
  // Kept out of the array because both statements turn a null into 0 here, which the loop does not
  // do.
  cols += ", IMPRIMIR_PESO_PADRAO_DANFE";
  vals += ", NVL(:IMPRIMIR_PESO_PADRAO_DANFE, 0)";
  sets += ", IMPRIMIR_PESO_PADRAO_DANFE = NVL(:IMPRIMIR_PESO_PADRAO_DANFE, 0)";
  // These join the insert lists but not the update assignments, so a later save leaves the
  // purchase times and status alone.
  for (const char* c : kSoInsercao) {
    cols += std::string(", ") + c;
    vals += std::string(", :") + c;
  }
  // The first limit typed for a new client is the limit it asked for.
  upd_Cliente.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, " + cols +
                                ", LIMITE_CREDITO_SOLICITADO) VALUES (:CODIGO_CLIENTE, " + vals +
                                ", :LIMITE_CREDITO_AJUSTADO)");
  // The row is found by the key it was read with, because GravaCliente assigns ID_ENTIDADE again
  // before posting. Neither CODIGO_CLIENTE nor a limit is in the assignments: a limit changed
  // later becomes a request through InsereLimiteCredito.
  upd_Cliente.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_FIN.CLIENTE SET " + sets +
                                " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
  upd_Cliente.DeleteSQL.SetText(std::string("DELETE ") + kPRG + " FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");

  // --- delivery places ---
  qryLocalEntrega.SetCachedUpdates(true);
  qryLocalEntrega.SetUpdateObject(&Upd_LocalEntrega);
  qryLocalEntrega.SQL().SetText(
      "SELECT /*PRG#4366*/ SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, CODIGO_CIDADE, UF, ENDERECO, NUMERO,"
      " BAIRRO, CIDADE, CEP, TELEFONE, CNPJ_COBRANCA, INSCRICAO_ESTADUAL, NUMERO_MATRICULA, ITINERARIO, RAZAO_SOCIAL,"
      " LATITUDE, LONGITUDE, PONTO_REFERENCIA FROM TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"
      " ORDER BY SEQUENCIAL_LOCAL_ENTREGA");
  {
    // The key is left out of this array since both statements name it separately. That is also why
    // each update assignment starts with a comma: it follows the key's own assignment.
    const char* campos[] = {"CODIGO_CLIENTE", "CODIGO_LOCAL",       "CODIGO_CIDADE",    "UF",           "ENDERECO",
                            "NUMERO",         "BAIRRO",             "CIDADE",           "CEP",          "TELEFONE",
                            "CNPJ_COBRANCA",  "INSCRICAO_ESTADUAL", "NUMERO_MATRICULA", "ITINERARIO",   "RAZAO_SOCIAL",
                            "LATITUDE",       "LONGITUDE",          "PONTO_REFERENCIA"};
    std::string c, v, s;
    for (const char* n : campos) {
      c += std::string(c.empty() ? "" : ", ") + n;
      v += std::string(v.empty() ? ":" : ", :") + n;
      s += std::string(", ") + n + " = :" + n;
    }
    // The key is the number drawn for the new place (its CODIGO_LOCAL says the same).
    Upd_LocalEntrega.InsertSQL.SetText("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, " + c +
                                       ") VALUES (:SEQUENCIAL_LOCAL_ENTREGA, " + v + ")");
    Upd_LocalEntrega.ModifySQL.SetText("UPDATE TALVO_FIN.LOCAL_ENTREGA SET SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA" +
                                       s + " WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA");
    Upd_LocalEntrega.DeleteSQL.SetText(
        "DELETE FROM TALVO_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA");
  }
  // Ties the new place to the client and gives it its number at once, so a number is used up even
  // if the user cancels. The sequence value goes through int64_t because std::to_string of the
  // double 1234 would give "1234.000000" instead of "1234".
  qryLocalEntrega.AfterInsert = [this](db::DataSet& ds) {
    const double seq = ProximaSequencia("TALVO_FIN.SQ_LOCAL_ENTREGA");
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").SetAsFloat(seq);
    ds.FieldByName("CODIGO_LOCAL").SetAsString(std::to_string(static_cast<int64_t>(seq)));
  };
  qryLocalEntrega.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("UF").EditMask = ">ll";
    ds.FieldByName("CEP").EditMask = "00000\\-000;1;_";
  };

  // --- credit requests and documents ---
  Q_Limite.SetCachedUpdates(true);
  Q_Limite.SetUpdateObject(&Upd_Limite);
  // The newest request comes first, and HabilitaBotoesCredito depends on that: it judges the state
  // of the whole list by the first row. The letters in the DECODE are the same ones the buttons
  // test.
  Q_Limite.SQL().SetLines(
      {"SELECT /*PRG#4358*/ L.ID_LIMITE_SOLICITACAO, L.DATA, L.USUARIO, L.VALOR_SOLICITADO, L.VALOR_APROVADO, L.SITUACAO,",
       "       L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.MOTIVO, L.CODIGO_CLIENTE, L.OBSERVACAO, L.SEQUENCIAL_SITUACAO_CLIENTE,",
       "       L.ORIGEM, S.CODIGO_SITUACAO, S.DESCRICAO,",
       "       DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em avaliação', 'A', 'Aprovada', 'C', 'Recusada') DESC_SITUACAO",
       "  FROM TALVO_FIN.LIMITE_SOLICITACAO L",
       "  LEFT JOIN TALVO_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = L.SEQUENCIAL_SITUACAO_CLIENTE",
       " WHERE L.CODIGO_CLIENTE = :CLIENTE ORDER BY L.ID_LIMITE_SOLICITACAO DESC"});
  // The columns the screen may write. VALOR_APROVADO and ORIGEM are selected but not listed here,
  // so Upd_Limite leaves them untouched.
  const char* limite[] = {"ID_LIMITE_SOLICITACAO", "DATA",   "USUARIO",        "VALOR_SOLICITADO", "SITUACAO",
                          "DATA_SITUACAO",         "VALOR_ANTERIOR", "MOTIVO", "CODIGO_CLIENTE", "OBSERVACAO",
                          "SEQUENCIAL_SITUACAO_CLIENTE"};
  {
    std::string c, v, s;
    for (const char* n : limite) {
      c += std::string(c.empty() ? "" : ", ") + n;
      v += std::string(v.empty() ? ":" : ", :") + n;
      s += std::string(s.empty() ? "" : ", ") + n + " = :" + n;
    }
    Upd_Limite.InsertSQL.SetText("INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (" + c + ") VALUES (" + v + ")");
    Upd_Limite.ModifySQL.SetText("UPDATE TALVO_FIN.LIMITE_SOLICITACAO SET " + s +
                                 " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
    Upd_Limite.DeleteSQL.SetText("DELETE FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
  }
  // A request starts as pending ("P"), dated and signed with the server's time and the current
  // user. The time is read once, so the request date and the situation date of a new request are
  // identical.
  Q_Limite.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_LIMITE_SOLICITACAO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_LIMITE_SOLICITACAO"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    const db::TDateTime agora = DataHoraServidor();
    ds.FieldByName("DATA").SetAsDateTime(agora);
    ds.FieldByName("DATA_SITUACAO").SetAsDateTime(agora);
    ds.FieldByName("USUARIO").SetAsString(UsuarioAtual());
    ds.FieldByName("SITUACAO").SetAsString("P");
  };
  Q_Limite.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("VALOR_SOLICITADO").DisplayFormat = "###,###,##0.00";
    ds.FieldByName("VALOR_APROVADO").DisplayFormat = "###,###,##0.00";
  };
  // The user types a situation code while the table stores its key, so the code is translated
  // before the post. A blank code leaves the key as it is; an unknown one is reported and the
  // abort prevents the post.
  Q_Limite.BeforePost = [](db::DataSet& ds) {
    const db::Value codigo = ds.FieldByName("CODIGO_SITUACAO").Value();
    if (codigo.IsNull() || Vazio(codigo.AsString())) return;
    const db::Value seq = BuscaCampo("TALVO_FIN.SITUACAO_CLIENTE", "SEQUENCIAL_SITUACAO_CLIENTE", "CODIGO_SITUACAO", codigo);
    if (seq.IsNull()) {
      ui::MessageDlg("Situação " + codigo.AsString() + " não cadastrada!", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    ds.FieldByName("SEQUENCIAL_SITUACAO_CLIENTE").SetValue(seq);
  };
  Q_Documentacao.SetCachedUpdates(true);
  Q_Documentacao.SetUpdateObject(&Upd_Documentacao);
  Q_Documentacao.SQL().SetLines(
      {"SELECT /*PRG#4358*/ D.ID_CLIENTE_DOCUMENTO, D.CODIGO_CLIENTE, D.ID_TIPO_CADASTRO_DOCUMENTO, D.DATA_VENCIMENTO,",
       "       D.DATA_ENTREGA, D.USUARIO, T.DESCRICAO",
       "  FROM TALVO_FIN.CLIENTE_DOCUMENTOS D",
       "  JOIN TALVO_FIN.TIPO_CADASTRO_DOCUMENTO T ON T.ID_TIPO_CADASTRO_DOCUMENTO = D.ID_TIPO_CADASTRO_DOCUMENTO",
       " WHERE D.CODIGO_CLIENTE = :CLIENTE ORDER BY D.ID_CLIENTE_DOCUMENTO"});
  Upd_Documentacao.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CLIENTE_DOCUMENTOS (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, ID_TIPO_CADASTRO_DOCUMENTO,"
      " DATA_VENCIMENTO, DATA_ENTREGA, USUARIO) VALUES (:ID_CLIENTE_DOCUMENTO, :CODIGO_CLIENTE,"
      " :ID_TIPO_CADASTRO_DOCUMENTO, :DATA_VENCIMENTO, :DATA_ENTREGA, :USUARIO)");
  // Only the dates and the user can change; the client and the document type of a stored row stay
  // fixed.
  Upd_Documentacao.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CLIENTE_DOCUMENTOS SET DATA_VENCIMENTO = :DATA_VENCIMENTO, DATA_ENTREGA = :DATA_ENTREGA,"
      " USUARIO = :USUARIO WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO");
  Upd_Documentacao.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CLIENTE_DOCUMENTOS WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO");
  Q_Documentacao.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CLIENTE_DOCUMENTO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CLIENTE_DOCUMENTOS"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  };
  // Moving to another document switches the register and delete buttons, because a delivered
  // document allows neither.
  Q_Documentacao.AfterScroll = [this](db::DataSet&) { HabilitaBotoesCredito(); };

  // --- owners ---
  Q_Entidade2_Proprietario.SetCachedUpdates(true);
  Q_Entidade2_Proprietario.SetUpdateObject(&Upd_Entidade2_Proprietario);
  Q_Entidade2_Proprietario.SQL().SetText(
      "SELECT /*PRG#4358*/ ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, DATA_ENTRADA"
      " FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY ID_CLIENTE_PROPRIETARIO");
  Upd_Entidade2_Proprietario.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL,"
      " DATA_ENTRADA) VALUES (:ID_CLIENTE_PROPRIETARIO, :CODIGO_CLIENTE, :NOME, :CPF, :PERCENTUAL, :DATA_ENTRADA)");
  Upd_Entidade2_Proprietario.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CLIENTE_PROPRIETARIO SET NOME = :NOME, CPF = :CPF, PERCENTUAL = :PERCENTUAL,"
      " DATA_ENTRADA = :DATA_ENTRADA WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO");
  Upd_Entidade2_Proprietario.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO");
  // The share starts at 0 so that the total computed before posting has a number to add even if
  // the user leaves the field alone.
  Q_Entidade2_Proprietario.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("ID_CLIENTE_PROPRIETARIO").SetAsFloat(ProximaSequencia("talvo_fin.sq_cliente_Proprietario"));
    ds.FieldByName("PERCENTUAL").SetAsFloat(0);
  };
  Q_Entidade2_Proprietario.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("PERCENTUAL").DisplayFormat = "##0.00"; };
  Q_Entidade2_Proprietario.BeforePost = [this](db::DataSet& ds) { Q_Entidade2_ProprietarioBeforePost(ds); };

  // --- dependants (their tab comes with the client's lists) ---
  Q_Dependentes.SetCachedUpdates(true);
  Q_Dependentes.SetUpdateObject(&Upd_Dependentes);
  Q_Dependentes.SQL().SetText(
      "SELECT /*PRG#4358*/ SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, DATA_NASCIMENTO, SEXO, GRAU_PARENTESCO, RG, CPF,"
      " INATIVO FROM TALVO_FIN.DEPENDENTES WHERE CODIGO_CLIENTE = :codigo_cliente ORDER BY NOME");
  // TRUNC removes any time of day from the birth date, here and in the update below, so that
  // stored dates compare by day.
  Upd_Dependentes.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, DATA_NASCIMENTO, SEXO,"
      " GRAU_PARENTESCO, RG, CPF, INATIVO) VALUES (:SEQUENCIAL_DEPENDENTES, :CODIGO_CLIENTE, :NOME,"
      " TRUNC(:DATA_NASCIMENTO), :SEXO, :GRAU_PARENTESCO, :RG, :CPF, :INATIVO)");
  Upd_Dependentes.ModifySQL.SetText(
      "UPDATE TALVO_FIN.DEPENDENTES SET NOME = :NOME, DATA_NASCIMENTO = TRUNC(:DATA_NASCIMENTO), SEXO = :SEXO,"
      " GRAU_PARENTESCO = :GRAU_PARENTESCO, RG = :RG, CPF = :CPF, INATIVO = :INATIVO"
      " WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES");
  Upd_Dependentes.DeleteSQL.SetText("DELETE FROM TALVO_FIN.DEPENDENTES WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES");
  Q_Dependentes.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_DEPENDENTES").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_DEPENDENTES"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("SEXO").SetAsString("M");
    ds.FieldByName("GRAU_PARENTESCO").SetAsInteger(1);
    ds.FieldByName("INATIVO").SetAsInteger(0);
  };

  // The agents' list, its statements and its tab: CriaAgentes.
  Q_ClienteRepresentante.SetCachedUpdates(true);
  Q_ClienteRepresentante.SetUpdateObject(&Upd_ClienteRepresentante);

  // The two tables are listed without a joining condition: one row of company parameters meets the
  // user's own permission row. If either is missing the result is empty, and FormShow then hides
  // the limit panel and turns the request button off.
  Q_ValidaPanel.SQL().SetText(
      "SELECT /*PRG#4358*/ P.ATIVAR_CONTROLE_ANALI_CREDITO, A.SOLICITAR_CREDITO FROM TALVO_VEN.PARAMETROS P,"
      " TALVO_VEN.PERMISSAO_ANALISE_CREDITO A WHERE P.CODIGO_EMPRESA = :EMPRESA AND TRIM(A.USUARIO) = TRIM(USER)");
  Q_ParametrosVenda.SQL().SetText(
      "SELECT /*PRG#4358*/ OBRIG_INF_ADIC_PRE_CADASTRO, OBRIGA_INF_HORARIO_RECEBIMENTO, TABELA_PRECO_DESCENTRALIZADA"
      " FROM TALVO_VEN.PARAMETROS"
      " WHERE CODIGO_EMPRESA = :EMPRESA");
  // Finds a service type whose whole combination matches the client's data. NVL on both sides lets
  // two nulls match as 0 = 0, where a plain comparison of nulls would not be true. An empty result
  // means the combination is not registered.
  Q_ValidaTipoAtendimento.SQL().SetText(
      "SELECT /*PRG#4358*/ ID_TIPO_ATENDIMENTO FROM TALVO_VEN.TIPO_ATENDIMENTO_ITEM"
      " WHERE ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO AND NVL(ID_CLIENTE_FUNCIONARIOS, 0) = NVL(:ID_CLIENTE_FUNCIONARIOS, 0)"
      " AND NVL(ID_CLIENTE_NIVEIS, 0) = NVL(:ID_CLIENTE_NIVEIS, 0) AND NVL(ID_CLIENTE_METRAGEM, 0) = NVL(:ID_CLIENTE_METRAGEM, 0)"
      " AND NVL(BANDEJADO, 0) = NVL(:BANDEJADO, 0)");

  Q_Instrucao_Cliente.SetCachedUpdates(true);
  Q_Instrucao_Cliente.SetUpdateObject(&UPD_Instrucao_Cliente);
  Q_Instrucao_Cliente.SQL().SetText(
      "SELECT /*PRG#4358*/ I.ID_INSTRUCAO_CLIENTE, I.CODIGO_CLIENTE, C.RAZAO_SOCIAL, I.CODIGO_INSTRUCAO_COBRANCA,"
      " IC.DESCRICAO, I.COMPLEMENTO FROM TALVO_FIN.INSTRUCAO_CLIENTE I"
      " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = I.CODIGO_CLIENTE"
      " LEFT JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA"
      " WHERE I.CODIGO_CLIENTE = :codigo_cliente ORDER BY I.ID_INSTRUCAO_CLIENTE");
  UPD_Instrucao_Cliente.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.INSTRUCAO_CLIENTE (ID_INSTRUCAO_CLIENTE, CODIGO_CLIENTE, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO)"
      " VALUES (:ID_INSTRUCAO_CLIENTE, :CODIGO_CLIENTE, :CODIGO_INSTRUCAO_COBRANCA, :COMPLEMENTO)");
  UPD_Instrucao_Cliente.ModifySQL.SetText(
      "UPDATE TALVO_FIN.INSTRUCAO_CLIENTE SET CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO_COBRANCA,"
      " COMPLEMENTO = :COMPLEMENTO WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE");
  UPD_Instrucao_Cliente.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.INSTRUCAO_CLIENTE WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE");
  Q_Instrucao_Cliente.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_INSTRUCAO_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_INSTRUCAO_CLIENTE"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  };

  // A client has a species once: rows are found by client and species.
  Q_Especie_Cobranca.SetCachedUpdates(true);
  Q_Especie_Cobranca.SetUpdateObject(&Upd_Especie_Cobranca);
  Q_Especie_Cobranca.SQL().SetText(
      "SELECT /*PRG#4358*/ EC.ID_ESPECIE_COBRANCA_CLIENTE, EC.CODIGO_CLIENTE, EC.ID_ESPECIE_COBRANCA, EC.PADRAO,"
      " E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,"
      " DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'À Vista') TIPO_COBRANCA,"
      " DECODE(EC.PADRAO, 1, 'Sim', 'Não') DESCRICAO_PADRAO"
      " FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE EC"
      " LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
      " WHERE EC.CODIGO_CLIENTE = :codigo_cliente ORDER BY E.DESCRICAO");
  Upd_Especie_Cobranca.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA,"
      " PADRAO) VALUES (:ID_ESPECIE_COBRANCA_CLIENTE, :CODIGO_CLIENTE, :ID_ESPECIE_COBRANCA, :PADRAO)");
  // The species itself can be changed, so the row is searched for by the values it had when it was
  // read.
  Upd_Especie_Cobranca.ModifySQL.SetText(
      "UPDATE TALVO_FIN.ESPECIE_COBRANCA_CLIENTE SET ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, PADRAO = :PADRAO"
      " WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND ID_ESPECIE_COBRANCA = :OLD_ID_ESPECIE_COBRANCA");
  Upd_Especie_Cobranca.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE"
      " WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND ID_ESPECIE_COBRANCA = :OLD_ID_ESPECIE_COBRANCA");
  Q_Especie_Cobranca.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_ESPECIE_COBRANCA_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("PADRAO").SetAsInteger(0);
  };

  Q_Ocorrencia.SetCachedUpdates(true);
  Q_Ocorrencia.SetUpdateObject(&Upd_Ocorrencia);
  // Read from a view but written to the table OCORRENCIA_CLIENTE, so columns such as
  // DESC_TIPO_CONSULTA and HISTORICO_REDUZIDO are for display and appear in neither the insert nor
  // the update.
  Q_Ocorrencia.SQL().SetText(
      "SELECT /*PRG#4358*/ SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, USUARIO, HISTORICO, HISTORICO_REDUZIDO,"
      " DATA_AGENDA, TIPO_OCORRENCIA, TIPO_CONSULTA, DESC_TIPO_CONSULTA, BV_MOTIVO_OCORRENCIA,"
      " DESCRICAO_MOTIVO_OCORRENCIA, NOME_ARQUIVO FROM TALVO_FIN.V_OCORRENCIA_CLIENTE"
      " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY DATA DESC");
  // The file content starts as null, and the update does not mention it, so editing an occurrence
  // leaves a stored file in place.
  Upd_Ocorrencia.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, HISTORICO,"
      " DATA_AGENDA, TIPO_OCORRENCIA, TIPO_CONSULTA, NOME_ARQUIVO, ARQUIVO, BV_MOTIVO_OCORRENCIA) VALUES"
      " (:SEQUENCIAL_OCORRENCIA_CLIENTE, :CODIGO_CLIENTE, :DATA, :HISTORICO, :DATA_AGENDA, :TIPO_OCORRENCIA,"
      " :TIPO_CONSULTA, :NOME_ARQUIVO, NULL, :BV_MOTIVO_OCORRENCIA)");
  Upd_Ocorrencia.ModifySQL.SetText(
      "UPDATE TALVO_FIN.OCORRENCIA_CLIENTE SET CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, HISTORICO = :HISTORICO,"
      " DATA_AGENDA = :DATA_AGENDA, TIPO_OCORRENCIA = :TIPO_OCORRENCIA, TIPO_CONSULTA = :TIPO_CONSULTA,"
      " NOME_ARQUIVO = :NOME_ARQUIVO, BV_MOTIVO_OCORRENCIA = :BV_MOTIVO_OCORRENCIA"
      " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE");
  Upd_Ocorrencia.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE");
  Q_Ocorrencia.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_OCORRENCIA_CLIENTE"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("DATA").SetAsDateTime(DataHoraServidor());
    ds.FieldByName("TIPO_OCORRENCIA").SetAsInteger(0);
    ds.FieldByName("TIPO_CONSULTA").SetAsString("O");
    ds.FieldByName("BV_MOTIVO_OCORRENCIA").SetAsInteger(0);
  };

  // --- screen ---
  B_Novo->SetVisible(false);
  B_Novo->SetWidth(0);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  tsDadosPessoais = new ui::TabSheet(this, "tsDadosPessoais", PageControl1);
  tsDadosPessoais->SetCaption("Dados pessoais");
  tsEnderecos = new ui::TabSheet(this, "tsEnderecos", PageControl1);
  tsEnderecos->SetCaption("Endereços");
  tsCredito = new ui::TabSheet(this, "tsCredito", PageControl1);
  tsCredito->SetCaption("Crédito");

  auto rotulo = [this](QWidget* pai, const char* nome, const std::string& texto, int x, int y, int w = 120) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  // Makes an edit tied to the client row at the given place. Text is forced to capitals unless the
  // caller says otherwise, as the e-mail edits do.
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w,
                     ui::CharCase caixa = ui::CharCase::Upper) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsCliente, campo));
    e->SetCharCase(caixa);
    return e;
  };
  // The width also chooses the height: the default 22 marks a small search button, 21 high like
  // the edit beside it, and any other width gives a caption button 24 high.
  auto botao = [this](QWidget* pai, const char* nome, const std::string& texto, int x, int y, int w = 22) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, w, w == 22 ? 21 : 24);
    return b;
  };
  // Takes the same y as the edit it describes and moves the text down by 4, so that the 14 high
  // text lines up with the 21 high edit.
  auto texto = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, pai);
    t->SetBounds(x, y + 4, w, 14);
    t->SetField(ui::BindField(&dsCliente, campo));
    return t;
  };

  // Dados pessoais
  QWidget* dp = tsDadosPessoais;
  lbCNPJCPF = rotulo(dp, "lbCNPJCPF", "CNPJ/CPF", 8, 8);
  dbeCGC = edit(dp, "dbeCGC", "CGC", 8, 24, 150);
  // The document and the state registration belong to the entity, so they are shown but not typed
  // here; GravaCliente renews the registration from the entity on each save.
  dbeCGC->SetEnabled(false);
  rotulo(dp, "lbInscricaoEstadual", "Insc. Estadual", 166, 8);
  dbeInscricaoEstadual = edit(dp, "dbeInscricaoEstadual", "INSCRICAO_ESTADUAL", 166, 24, 130);
  dbeInscricaoEstadual->SetEnabled(false);
  rotulo(dp, "lbCNPJMatriz", "CNPJ da Matriz", 304, 8);
  dbeCNPJMatriz = edit(dp, "dbeCNPJMatriz", "CGC_MATRIZ", 304, 24, 150);
  lbInscricaoMunicipal = rotulo(dp, "lbInscricaoMunicipal", "Insc. Municipal", 462, 8);
  dbeInscricaoMunicipal = edit(dp, "dbeInscricaoMunicipal", "INSCRICAO_MUNICIPAL", 462, 24, 130);
  rotulo(dp, "lbRegiaoVenda", "Região Venda", 8, 50);
  dbeRegiaoVenda = edit(dp, "dbeRegiaoVenda", "SEQUENCIAL_REGIAO_VENDA", 8, 66, 60);
  sbPesquisaRegiao = botao(dp, "sbPesquisaRegiao", "...", 70, 66);
  lbDescricaoRegiao = texto(dp, "lbDescricaoRegiao", "DESCRICAO_REGIAO", 96, 66, 200);
  rotulo(dp, "lbSuframa", "Suframa", 304, 50);
  dbeSuframa = edit(dp, "dbeSuframa", "SUFRAMA", 304, 66, 120);
  rotulo(dp, "lbValidadeSuframa", "Validade Suframa", 432, 50);
  dbeValidadeSuframa = new ui::DBDateEdit(this, "dbeValidadeSuframa", dp);
  dbeValidadeSuframa->SetBounds(432, 66, 100, 21);
  dbeValidadeSuframa->SetField(ui::BindField(&dsCliente, "DATA_VALIDADE_SUFRAMA"));
  lbSituacao = rotulo(dp, "lbSituacao", "Situação", 8, 92);
  // Bound to the code the user knows, not to the key the table stores; qryClienteBeforePost
  // translates it. The delivery sector and the registration type work the same way, while region
  // and route are bound directly to their keys.
  DBESITUACAO = edit(dp, "DBESITUACAO", "CODIGO_SITUACAO", 8, 108, 60);
  sbPesquisaSituacao = botao(dp, "sbPesquisaSituacao", "...", 70, 108);
  lbDescricaoSituacao = texto(dp, "lbDescricaoSituacao", "DESCRICAO_SITUACAO", 96, 108, 200);
  rotulo(dp, "lbSetorEntrega", "Setor Entrega", 304, 92);
  DBEdit19 = edit(dp, "DBEdit19", "CODIGO_SETOR_ENTREGA", 304, 108, 60);
  b_Setor = botao(dp, "b_Setor", "...", 366, 108);
  lbDescricaoSetor = texto(dp, "lbDescricaoSetor", "DESCRICAO_SETOR_ENTREGA", 392, 108, 160);
  rotulo(dp, "lbSequenciaEntrega", "Sequência Entrega", 560, 92);
  dbeSequenciaEntrega = edit(dp, "dbeSequenciaEntrega", "SEQUENCIA_ENTREGA", 560, 108, 80);
  rotulo(dp, "lbRota", "Rota", 8, 134);
  edtRota = edit(dp, "edtRota", "ID_CIDADE_REGIAO", 8, 150, 60);
  btnRota = botao(dp, "btnRota", "...", 70, 150);
  lbDescricaoRota = texto(dp, "lbDescricaoRota", "DESCRICAO_CIDADE_REGIAO", 96, 150, 200);
  rotulo(dp, "lbTipoCadastro", "Tipo Cadastro", 304, 134);
  DBEdit20 = edit(dp, "DBEdit20", "CODIGO_TIPO_CADASTRO", 304, 150, 60);
  b_tipo_cadastro = botao(dp, "b_tipo_cadastro", "...", 366, 150);
  lbDescricaoTipoCadastro = texto(dp, "lbDescricaoTipoCadastro", "DESCRICAO_TIPO_CADASTRO", 392, 150, 200);
  cbOrgaoPublico = new ui::DBCheckBox(this, "cbOrgaoPublico", dp);
  cbOrgaoPublico->SetCaption("Órgão Público");
  cbOrgaoPublico->SetBounds(600, 152, 120, 18);
  cbOrgaoPublico->SetField(ui::BindField(&dsCliente, "ORGAO_PUBLICO"));
  rotulo(dp, "lbCodigoEAN", "Código EAN", 8, 176);
  dbeCodigoEAN = edit(dp, "dbeCodigoEAN", "CODIGO_EAN", 8, 192, 140);
  rotulo(dp, "lbContato", "Contato", 156, 176);
  dbeContato = edit(dp, "dbeContato", "CONTATO", 156, 192, 240);
  rotulo(dp, "lbCargoContato", "Cargo Contato", 404, 176);
  dbeCargoContato = edit(dp, "dbeCargoContato", "CARGO_CONTATO", 404, 192, 190);
  panLimiteCredito = new ui::Panel(this, "panLimiteCredito", dp);
  panLimiteCredito->SetBounds(8, 222, 586, 48);
  rotulo(panLimiteCredito, "lbLimiteCredito", "Limite de Crédito", 8, 4);
  DBE_LimiteCliente = new ui::DBEdit(this, "DBE_LimiteCliente", panLimiteCredito);
  DBE_LimiteCliente->SetBounds(8, 20, 130, 21);
  // Shows the computed limit and not LIMITE_CREDITO. What a user types for a new client goes into
  // the insert as the limit asked for.
  DBE_LimiteCliente->SetField(ui::BindField(&dsCliente, "LIMITE_CREDITO_AJUSTADO"));
  DBT_Situacao = new ui::DBText(this, "DBT_Situacao", panLimiteCredito);
  DBT_Situacao->SetBounds(146, 24, 140, 14);
  DBT_Situacao->SetField(ui::BindField(&dsCliente, "INFO_SITUACAO"));
  B_SolicitarCredito = botao(panLimiteCredito, "B_SolicitarCredito", "Solicitar Crédito", 300, 18, 130);
  B_SolicitarCredito->SetHint("Criar Solicitação de Crédito");
  gbProprietarios = new ui::GroupBox(this, "gbProprietarios", dp);
  gbProprietarios->SetCaption("Proprietários");
  gbProprietarios->SetBounds(8, 278, 740, 210);
  B_ADICIONA2 = botao(gbProprietarios, "B_ADICIONA2", "Adiciona", 8, 20, 90);
  B_MODIFICA2 = botao(gbProprietarios, "B_MODIFICA2", "Modifica", 102, 20, 90);
  B_EXCLUI2 = botao(gbProprietarios, "B_EXCLUI2", "Exclui", 196, 20, 90);
  SpeedButton20 = botao(gbProprietarios, "SpeedButton20", "&Anexar Arquivo", 600, 20, 130);
  DBGrid10 = new ui::GridTableView(this, "DBGrid10", gbProprietarios);
  DBGrid10->SetBounds(8, 50, 724, 150);
  for (const auto& [campo, titulo] : std::vector<std::pair<const char*, const char*>>{
           {"NOME", "Nome"}, {"CPF", "CPF/CNPJ"}, {"PERCENTUAL", "Percentual"}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid10") + campo, DBGrid10, campo);
    c->SetCaption(titulo);
    c->SetWidth(std::string(campo) == "NOME" ? 380 : 150);
  }
  DBGrid10->SetDataSource(&DS_Entidade2_Proprietario);
  DBGrid10->SetReadOnly(true);

  // Endereços
  QWidget* en = tsEnderecos;
  gbCobranca = new ui::GroupBox(this, "gbCobranca", en);
  gbCobranca->SetCaption("Cobrança");
  gbCobranca->SetBounds(8, 4, 740, 170);
  QWidget* co = gbCobranca;
  rotulo(co, "lbCEPCobranca", "CEP", 8, 18);
  dbeCEP = edit(co, "dbeCEP", "CEP_COBRANCA", 8, 34, 80);
  btnPesquisaCEPCobranca = botao(co, "btnPesquisaCEPCobranca", "...", 90, 34);
  btnPesquisaCEPCobranca->SetEnabled(false);
  rotulo(co, "lbEnderecoCobranca", "Endereço/Número", 120, 18);
  dbeEndereco = edit(co, "dbeEndereco", "ENDERECO_COBRANCA", 120, 34, 380);
  sbPesquisaCEP = botao(co, "sbPesquisaCEP", "...", 502, 34);
  DBENUMERO = edit(co, "DBENUMERO", "NUMERO_COBRANCA", 530, 34, 80);
  rotulo(co, "lbBairroCobranca", "Bairro", 8, 60);
  dbeBairro = edit(co, "dbeBairro", "BAIRRO_COBRANCA", 8, 76, 200);
  rotulo(co, "lbCidadeCobranca", "Cidade", 216, 60);
  dbeCidade = edit(co, "dbeCidade", "CIDADE_COBRANCA", 216, 76, 200);
  rotulo(co, "lbUFCobranca", "UF", 424, 60, 30);
  dbeUF = edit(co, "dbeUF", "UF_COBRANCA", 424, 76, 34);
  rotulo(co, "lbCaixaPostalCobranca", "Caixa Postal", 466, 60);
  dbeCaixaPostalCobranca = edit(co, "dbeCaixaPostalCobranca", "CAIXA_POSTAL_COBRANCA", 466, 76, 90);
  rotulo(co, "lbCNPJCobranca", "CNPJ", 564, 60);
  dbeCNPJCobranca = edit(co, "dbeCNPJCobranca", "CNPJ_COBRANCA", 564, 76, 150);
  rotulo(co, "lbFoneCobranca", "Fone", 8, 102);
  dbeFoneCobranca = edit(co, "dbeFoneCobranca", "FONE_COBRANCA", 8, 118, 110);
  rotulo(co, "lbFaxCobranca", "Fax", 126, 102);
  dbeFaxCobranca = edit(co, "dbeFaxCobranca", "FAX_COBRANCA", 126, 118, 110);
  rotulo(co, "lbEmailCobranca", "E-mail", 244, 102);
  dbeEmailCobranca = edit(co, "dbeEmailCobranca", "E_MAIL_COBRANCA", 244, 118, 250, ui::CharCase::Lower);
  rotulo(co, "lbPontoReferenciaCobranca", "Ponto de Referência", 502, 102);
  dbePontoReferenciaCobranca = edit(co, "dbePontoReferenciaCobranca", "PONTO_REFERENCIA_COBRANCA", 502, 118, 230);
  rotulo(co, "lbLatitudeCobranca", "Latitude", 8, 142, 60);
  dbeLatitudeCobranca = edit(co, "dbeLatitudeCobranca", "LATITUDE_COBRANCA", 70, 140, 110);
  rotulo(co, "lbLongitudeCobranca", "Longitude", 188, 142, 70);
  dbeLongitudeCobranca = edit(co, "dbeLongitudeCobranca", "LONGITUDE_COBRANCA", 260, 140, 110);
  btnMapsCobranca = botao(co, "btnMapsCobranca", "Visualizar Localização", 378, 138, 160);
  gbPrincipal = new ui::GroupBox(this, "gbPrincipal", en);
  gbPrincipal->SetCaption("Principal");
  gbPrincipal->SetBounds(8, 178, 740, 128);
  QWidget* pr = gbPrincipal;
  rotulo(pr, "lbCEPPrincipal", "CEP", 8, 18);
  dbeCEPPrincipal = edit(pr, "dbeCEPPrincipal", "CEP", 8, 34, 80);
  rotulo(pr, "lbEnderecoPrincipal", "Endereço/Número", 96, 18);
  dbeEnderecoPrincipal = edit(pr, "dbeEnderecoPrincipal", "ENDERECO", 96, 34, 380);
  dbeNumeroPrincipal = edit(pr, "dbeNumeroPrincipal", "NUMERO", 480, 34, 80);
  rotulo(pr, "lbBairroPrincipal", "Bairro", 568, 18);
  dbeBairroPrincipal = edit(pr, "dbeBairroPrincipal", "BAIRRO", 568, 34, 164);
  rotulo(pr, "lbCidadePrincipal", "Cidade / UF", 8, 60);
  dbeCidadePrincipal = edit(pr, "dbeCidadePrincipal", "CIDADE", 8, 76, 200);
  dbeUFPrincipal = edit(pr, "dbeUFPrincipal", "UF", 212, 76, 34);
  // The main address is maintained in the entity detail, so these edits are disabled and the
  // contact ones below are read-only. Much of it is copied again from the entity on each save,
  // which would overwrite anything typed here.
  for (ui::DBEdit* e : {dbeCEPPrincipal, dbeEnderecoPrincipal, dbeNumeroPrincipal, dbeBairroPrincipal, dbeCidadePrincipal,
                        dbeUFPrincipal})
    e->SetEnabled(false);
  rotulo(pr, "lbFonePrincipal", "Fone", 254, 60);
  dbeFonePrincipal = edit(pr, "dbeFonePrincipal", "FONE", 254, 76, 100);
  rotulo(pr, "lbFaxPrincipal", "Fax", 362, 60);
  dbeFaxPrincipal = edit(pr, "dbeFaxPrincipal", "FAX", 362, 76, 100);
  rotulo(pr, "lbCaixaPostalPrincipal", "Caixa Postal", 470, 60);
  dbeCaixaPostalPrincipal = edit(pr, "dbeCaixaPostalPrincipal", "CAIXA_POSTAL", 470, 76, 80);
  rotulo(pr, "lbEmailPrincipal", "E-mail", 558, 60);
  dbeEmailPrincipal = edit(pr, "dbeEmailPrincipal", "E_MAIL", 558, 76, 174, ui::CharCase::Lower);
  for (ui::DBEdit* e : {dbeFonePrincipal, dbeFaxPrincipal, dbeCaixaPostalPrincipal, dbeEmailPrincipal}) e->SetReadOnly(true);
  rotulo(pr, "lbPontoReferencia", "Ponto de Referência", 8, 102, 110);
  dbePontoReferencia = edit(pr, "dbePontoReferencia", "PONTO_REFERENCIA", 120, 100, 160);
  rotulo(pr, "lbLatitude", "Latitude", 288, 102, 50);
  dbeLatitude = edit(pr, "dbeLatitude", "LATITUDE", 340, 100, 80);
  rotulo(pr, "lbLongitude", "Longitude", 428, 102, 60);
  dbeLongitude = edit(pr, "dbeLongitude", "LONGITUDE", 490, 100, 80);
  btnMapsPrincipal = botao(pr, "btnMapsPrincipal", "Visualizar Localização", 576, 98, 158);
  gbLocalEntrega = new ui::GroupBox(this, "gbLocalEntrega", en);
  gbLocalEntrega->SetCaption("Local de Entrega");
  gbLocalEntrega->SetBounds(8, 310, 740, 200);
  QWidget* le = gbLocalEntrega;
  rotulo(le, "lbHorarioEntrega", "Horário de Entrega", 8, 22, 110);
  dbeHorarioEntrega = edit(le, "dbeHorarioEntrega", "HORARIO_ENTREGA", 120, 18, 170);
  sbInsLocalEntrega = botao(le, "sbInsLocalEntrega", "&Adiciona", 298, 16, 80);
  sbEditLocalEntrega = botao(le, "sbEditLocalEntrega", "&Modifica", 382, 16, 80);
  sbDelLocalEntrega = botao(le, "sbDelLocalEntrega", "&Exclui", 466, 16, 80);
  btnMapsLocalEntrega = botao(le, "btnMapsLocalEntrega", "Visualizar Localização", 552, 16, 182);
  btnMapsLocalEntrega->SetHint("Visualizar Localização");
  grd_LocalEntrega = new ui::GridTableView(this, "grd_LocalEntrega", le);
  grd_LocalEntrega->SetBounds(8, 46, 724, 146);
  const std::pair<const char*, const char*> locais[] = {
      {"CODIGO_LOCAL", "Local"}, {"UF", "UF"},      {"ENDERECO", "Endereço"},  {"NUMERO", "Número"},
      {"BAIRRO", "Bairro"},      {"CIDADE", "Cidade"}, {"CEP", "CEP"},        {"TELEFONE", "Telefone"},
      {"CNPJ_COBRANCA", "CNPJ Cobrança"}, {"LATITUDE", "Latitude"}, {"LONGITUDE", "Longitude"}};
  for (const auto& [campo, titulo] : locais) {
    auto* c = new ui::GridColumn(this, std::string("view_LocalEntrega") + campo, grd_LocalEntrega, campo);
    c->SetCaption(titulo);
    c->SetWidth(std::string(campo) == "ENDERECO" ? 160 : std::string(campo) == "UF" ? 30 : 70);
  }
  grd_LocalEntrega->SetDataSource(&dsLocalEntrega);
  grd_LocalEntrega->SetReadOnly(true);

  // Crédito
  QWidget* cr = tsCredito;
  rotulo(cr, "lbLimiteVigencia", "Limite Crédito (Em vigência)", 8, 10, 170);
  DBT_LimiteVigencia = texto(cr, "DBT_LimiteVigencia", "LIMITE_CREDITO", 180, 6, 150);
  b_adiciona_solicitacao = botao(cr, "b_adiciona_solicitacao", "Adiciona", 8, 30, 90);
  b_modifica_solicitacao = botao(cr, "b_modifica_solicitacao", "Modifica", 102, 30, 90);
  b_exclui_solicitacao = botao(cr, "b_exclui_solicitacao", "Exclui", 196, 30, 90);
  grdLimite = new ui::GridTableView(this, "grdLimite", cr);
  grdLimite->SetBounds(8, 58, 740, 220);
  const std::pair<const char*, const char*> pedidos[] = {
      {"DATA", "Data Solicitação"},     {"USUARIO", "Usuário"},    {"DESCRICAO", "St Solicitada"},
      {"VALOR_SOLICITADO", "Vlr Solicitado"}, {"VALOR_APROVADO", "Vlr Aprovado"}, {"DATA_SITUACAO", "Data Situação"},
      {"DESC_SITUACAO", "Situação"},    {"MOTIVO", "Motivo"},      {"OBSERVACAO", "Observação"}};
  for (const auto& [campo, titulo] : pedidos) {
    auto* c = new ui::GridColumn(this, std::string("grdLimite") + campo, grdLimite, campo);
    c->SetCaption(titulo);
    // rfind with start 0 asks whether the name begins with "DATA", so both DATA and DATA_SITUACAO
    // get 110 while the free texts get 160 and the rest 80.
    c->SetWidth(std::string(campo) == "MOTIVO" || std::string(campo) == "OBSERVACAO" ? 160
                : std::string(campo).rfind("DATA", 0) == 0                        ? 110
                                                                                   : 80);
  }
  grdLimite->SetDataSource(&DS_Limite);
  grdLimite->SetReadOnly(true);
  b_Adiciona_Documento = botao(cr, "b_Adiciona_Documento", "Adiciona", 8, 288, 90);
  b_Exclui_Documento = botao(cr, "b_Exclui_Documento", "Exclui", 102, 288, 90);
  b_Registrar = botao(cr, "b_Registrar", "Registrar", 196, 288, 90);
  grdDocumentacao = new ui::GridTableView(this, "grdDocumentacao", cr);
  grdDocumentacao->SetBounds(8, 316, 740, 170);
  const std::pair<const char*, const char*> documentos[] = {{"ID_TIPO_CADASTRO_DOCUMENTO", "Código"},
                                                            {"DESCRICAO", "Documento"},
                                                            {"DATA_VENCIMENTO", "Vencimento"},
                                                            {"DATA_ENTREGA", "Data Entrega"},
                                                            {"USUARIO", "Usuário"}};
  for (const auto& [campo, titulo] : documentos) {
    auto* c = new ui::GridColumn(this, std::string("grdDocumentacao") + campo, grdDocumentacao, campo);
    c->SetCaption(titulo);
    c->SetWidth(std::string(campo) == "DESCRICAO" ? 260 : 110);
  }
  grdDocumentacao->SetDataSource(&DS_Documentacao);
  grdDocumentacao->SetReadOnly(true);

  CriaPreferencias();
  CriaContabilidade();
  CriaComercial();
  CriaAgentes();
  CriaOcorrencias();
  CriaRelacoes();
  CriaSuframaECF();
  CriaFornecedores();

  // --- events ---
  OnCreate = ui::Handler(this, &TF_Entidade2_Cliente::FormCreate);
  OnShow = ui::Handler(this, &TF_Entidade2_Cliente::FormShow);
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_GravaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_SairClick);
  PageControl1->OnChange = ui::Handler(this, &TF_Entidade2_Cliente::PageControl1Change);
  qryCliente.AfterInsert = [this](db::DataSet& ds) { qryClienteAfterInsert(ds); };
  qryCliente.BeforePost = [this](db::DataSet& ds) { qryClienteBeforePost(ds); };
  qryCliente.AfterOpen = [this](db::DataSet& ds) {
    ds.FieldByName("CGC_MATRIZ").EditMask = MASK_CNPJ;
    ds.FieldByName("UF_COBRANCA").EditMask = ">ll";
    ds.FieldByName("LIMITE_CREDITO").DisplayFormat = "###,###,##0.00";
    ds.FieldByName("LIMITE_CREDITO_AJUSTADO").DisplayFormat = "###,###,##0.00";
    ds.FieldByName("DESCONTO_VENDA_ECF").DisplayFormat = "##0.00";
  };
  // Saving is possible only while the row is being edited and its origin is "C". The handler runs
  // on each state change, so the button follows without further calls.
  dsCliente.OnStateChange = [this](db::DataSource&) {
    B_Grava->SetEnabled(ClienteEditando() && C("ORIGEM").AsString() == "C");
  };
  sbPesquisaRegiao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::sbPesquisaRegiaoClick);
  dbeRegiaoVenda->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::dbeRegiaoVendaExit);
  sbPesquisaSituacao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::sbPesquisaSituacaoClick);
  DBESITUACAO->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBESITUACAOExit);
  b_Setor->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_SetorClick);
  DBEdit19->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBEdit19Exit);
  b_tipo_cadastro->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_tipo_cadastroClick);
  DBEdit20->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBEdit20Exit);
  btnRota->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnRotaClick);
  edtRota->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtRotaExit);
  for (ui::DBEdit* e : {dbeRegiaoVenda, DBESITUACAO, DBEdit19, DBEdit20, edtRota, dbeCEP})
    e->OnKeyDown = [this](ui::Component* s, int& key, int shift) { CodigoKeyDown(s, key, shift); };
  B_ADICIONA2->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_ADICIONA2Click);
  B_MODIFICA2->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_MODIFICA2Click);
  B_EXCLUI2->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_EXCLUI2Click);
  // A double click acts like the modify button and so obeys the same enabled state.
  DBGrid10->OnDblClick = [this](ui::Component*) {
    if (B_MODIFICA2->Enabled()) B_MODIFICA2->Click();
  };
  SpeedButton20->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton20Click);
  dbeCEP->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::dbeCEPExit);
  sbPesquisaCEP->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::sbPesquisaCEPClick);
  btnPesquisaCEPCobranca->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick);
  for (ui::DBEdit* e : {dbeLatitude, dbeLongitude, dbeLatitudeCobranca, dbeLongitudeCobranca})
    e->OnKeyPress = ui::KeyHandler(this, &TF_Entidade2_Cliente::CoordenadaKeyPress);
  btnMapsCobranca->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnMapsCobrancaClick);
  btnMapsPrincipal->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnMapsPrincipalClick);
  btnMapsLocalEntrega->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnMapsLocalEntregaClick);
  sbInsLocalEntrega->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::sbInsLocalEntregaClick);
  sbEditLocalEntrega->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::sbEditLocalEntregaClick);
  sbDelLocalEntrega->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::sbDelLocalEntregaClick);
  grd_LocalEntrega->OnDblClick = [this](ui::Component*) {
    if (sbEditLocalEntrega->Enabled()) sbEditLocalEntrega->Click();
  };
  B_SolicitarCredito->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_SolicitarCreditoClick);
  b_adiciona_solicitacao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_adiciona_solicitacaoClick);
  b_modifica_solicitacao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_modifica_solicitacaoClick);
  b_exclui_solicitacao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_exclui_solicitacaoClick);
  b_Adiciona_Documento->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_Adiciona_DocumentoClick);
  b_Exclui_Documento->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_Exclui_DocumentoClick);
  b_Registrar->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_RegistrarClick);
  F_Entidade2_Cliente = this;
}

TF_Entidade2_Cliente::~TF_Entidade2_Cliente() {
  // These three dialogs are created with the application as owner and must be released here; the
  // owner and dependant dialogs belong to this form. The shared pointers are cleared only if they
  // name this form's dialogs, so another instance keeps its own.
  if (F_Solicitacao_) ui::Free(F_Solicitacao_);
  if (F_Documento_) ui::Free(F_Documento_);
  if (F_ContaCategoria) ui::Free(F_ContaCategoria);
  if (F_Entidade2_Cliente_Solicitacao_Credito == F_Solicitacao_) F_Entidade2_Cliente_Solicitacao_Credito = nullptr;
  if (F_Entidade2_Cliente_Documento_Credito == F_Documento_) F_Entidade2_Cliente_Documento_Credito = nullptr;
  if (F_Entidade2_Cliente == this) F_Entidade2_Cliente = nullptr;
}

// --- helpers -----------------------------------------------------------------------------

db::Query& TF_Entidade2_Cliente::Entidade() const {
  // The entity detail supplies the key, the name and the address of the client, so its absence is
  // treated as a programming error and not as an empty result.
  if (!F_Entidade2_Detalhe) throw std::logic_error("TF_Entidade2_Cliente: the entity detail is not open");
  return F_Entidade2_Detalhe->qryEntidade;
}

// Unlike Entidade, this tolerates a closed detail and answers 0, so a test such as "== 1" then
// reads the option as off.
double TF_Entidade2_Cliente::Config(const std::string& coluna) const {
  return F_Entidade2_Detalhe ? F_Entidade2_Detalhe->Config(coluna) : 0;
}

std::string TF_Entidade2_Cliente::ConfigTexto(const std::string& coluna) const {
  return F_Entidade2_Detalhe ? F_Entidade2_Detalhe->ConfigTexto(coluna) : std::string();
}

std::string TF_Entidade2_Cliente::TipoEntidade() const { return F_Entidade2_Detalhe ? F_Entidade2_Detalhe->Tipo() : ""; }

bool TF_Entidade2_Cliente::ClienteEditando() const {
  const auto s = qryCliente.State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// To be called before writing fields from code. A row that is already being inserted stays in that
// state, which GravaCliente needs in order to recognise a new client.
void TF_Entidade2_Cliente::EditaCliente() {
  if (!ClienteEditando()) qryCliente.Edit();
}

void TF_Entidade2_Cliente::Foca(ui::Control* controle) {
  // Null, hidden and already focused controls are skipped, so rules about fields on other tabs can
  // pass nullptr.
  if (!controle || !controle->Visible() || ActiveControl() == controle) return;
  FocaControle(controle);
}

// Shows the message, moves the focus and ends in ui::Abort, so it does not return to its caller.
// The rules in qryClienteBeforePost rely on this: whatever follows a call to Para runs only if the
// rule was met.
void TF_Entidade2_Cliente::Para(ui::Control* foco, const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  Foca(foco);
  ui::Abort();
}

// Rows of the lists carry the client's code, so a client still being edited is stored before any
// is added. False tells the caller to stop: either the save was aborted after its message, or the
// row was stored but its billing postal code was not found. Exceptions other than EAbort pass on
// to the caller.
bool TF_Entidade2_Cliente::GravaAntesDoFilho() {
  if (!ClienteEditando()) return true;
  try {
    return GravaCliente();
  } catch (const ui::EAbort&) {
    return false;
  }
}

// --- creation, show, close ------------------------------------------------------------------

void TF_Entidade2_Cliente::FormCreate(ui::Component*) {
  // The dialogs are created and bound to their queries before any query is opened. The entity
  // detail must already be open, because its ID_ENTIDADE selects the client row.
  F_Proprietario = ui::Form::Create<TF_Entidade2_Cliente_Proprietario>(this);
  F_Proprietario->Liga(Q_Entidade2_Proprietario);
  F_Dependente = ui::Form::Create<TF_Entidade2_Cliente_Dependente>(this);
  F_Dependente->Liga(Q_Dependentes);
  F_Solicitacao_ = ui::Form::Create<TF_Entidade2_Cliente_Solicitacao_Credito>(GetApplication());
  F_Solicitacao_->Liga(Q_Limite);
  F_Documento_ = ui::Form::Create<TF_Entidade2_Cliente_Documento_Credito>(GetApplication());
  F_Documento_->Liga(Q_Documentacao);
  F_ContaCategoria = ui::Form::Create<TF_Entidade2ClienteContaCategoria>(GetApplication());
  F_ContaCategoria->Liga(Q_CategoriaSaida);
  PageControl1->SetActivePage(tsDadosPessoais);
  // Read before qryCliente is opened, since the AfterOpen handler puts this mask on the
  // head-office field; FormShow later uses both masks for the document.
  MASK_CNPJ = LeConfiguracao("mascara_cnpj").AsString();
  MASK_CPF = LeConfiguracao("mascara_cpf").AsString();
  qryCliente.Close();
  qryCliente.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  qryCliente.Open();
  AbreFilhos();
  // The first call yields a factory, which is empty when no postal code service is installed; the
  // second creates the service. cep_ can therefore stay null, and the code that consults it checks
  // for that.
  if (FabricaConsultaCep()) cep_ = FabricaConsultaCep()();
  FSolicitouAlteracaoCredito = false;
}

void TF_Entidade2_Cliente::AbreFilhos() {
  // Without a client row the lists are opened for code 0, so that they are active but belong to no
  // stored client. After a save this method runs again and binds the real code; reopening also
  // takes each list back to its first row.
  const db::Value codigo = qryCliente.IsEmpty() ? db::Value(0) : C("CODIGO_CLIENTE").Value();
  qryLocalEntrega.Close();
  qryLocalEntrega.ParamByName("CODIGO_CLIENTE").SetValue(codigo);
  qryLocalEntrega.Open();
  Q_Entidade2_Proprietario.Close();
  Q_Entidade2_Proprietario.ParamByName("CODIGO_CLIENTE").SetValue(codigo);
  Q_Entidade2_Proprietario.Open();
  Q_ClienteRepresentante.Close();
  Q_ClienteRepresentante.ParamByName("CODIGO_CLIENTE").SetValue(codigo);
  Q_ClienteRepresentante.Open();
  const std::pair<db::Query*, const char*> listas[] = {
      {&Q_Instrucao_Cliente, "codigo_cliente"}, {&Q_Especie_Cobranca, "codigo_cliente"}, {&Q_Ocorrencia, "CODIGO_CLIENTE"}};
  for (const auto& [q, parametro] : listas) {
    q->Close();
    q->ParamByName(parametro).SetValue(codigo);
    q->Open();
  }
  AbrePreferencias(codigo);
  AbreListasComerciais();
  // Requests and documents are read only when limit approval is switched on. Otherwise Q_Limite
  // stays closed unless a later step opens it, and HabilitaBotoesCredito returns at once.
  if (LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsInteger() == 1) {
    for (db::Query* q : {&Q_Limite, &Q_Documentacao}) {
      q->Close();
      q->ParamByName("CLIENTE").SetValue(codigo);
      q->Open();
    }
  }
}

void TF_Entidade2_Cliente::PreparaDetalhe(const std::string& FormaJuridica, const std::string&) {
  dbeCNPJMatriz->SetEnabled(FormaJuridica == "J");
}

// The order of the steps matters. The row is first put into insert if there is none, then all
// controls are switched together, and only afterwards are single controls restricted or released
// again; a restriction set earlier would be undone by the general switch. The limit panel comes
// near the end because it puts a stored row into edit, and the save button is decided after that.
void TF_Entidade2_Cliente::FormShow(ui::Component*) {
  const std::string tipo = TipoEntidade();
  const bool brasil = Config("CODIGO_PAIS_EMPRESA") == 55;
  const int64_t empresa = EmpresaAtual();
  Q_ValidaPanel.Close();
  Q_ValidaPanel.ParamByName("EMPRESA").SetAsInteger(empresa);
  Q_ValidaPanel.Open();
  // The document's caption by legal form.
  std::string rotuloDoc = tipo == "J" ? "CNPJ" : tipo == "F" ? "CPF" : "NºDocumento";
  // Outside the home country the company's own term replaces the default, if one is configured. A
  // natural person abroad with the configured term "DNI" gets that caption; with no term the
  // caption stays "CPF".
  if (!brasil && (tipo == "J" || tipo == "F")) {
    const std::string n = ConfigTexto(tipo == "J" ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
    if (!n.empty()) rotuloDoc = n;
  }
  lbCNPJCPF->SetCaption(rotuloDoc);
  // Type "E" gets no mask. Abroad, the configured mask is applied only if a term for the document
  // is configured too.
  if (tipo != "E") {
    if (brasil)
      C("CGC").EditMask = tipo == "J" ? MASK_CNPJ : MASK_CPF;
    else if (!ConfigTexto(tipo == "J" ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA").empty())
      C("CGC").EditMask = ConfigTexto(tipo == "J" ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA");
  }
  const bool aprovacao = LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsInteger() == 1;
  if (LeConfiguracao("CONTROLA_DEPENDENTE").AsString() == "1") {
    Q_Dependentes.Close();
    Q_Dependentes.ParamByName("codigo_cliente").SetValue(qryCliente.IsEmpty() ? db::Value(0) : C("CODIGO_CLIENTE").Value());
    Q_Dependentes.Open();
  }
  dbeSuframa->SetReadOnly(false);
  dbeSuframa->SetEnabled(true);
  if (!qryCliente.IsEmpty() && C("CODIGO_SITUACAO").AsInteger() != 0) DBESITUACAOExit(DBESITUACAO);
  PermiteAlterarRegiao();
  PageControl1->SetActivePage(tsDadosPessoais);
  // An entity without a client row: the first edit inserts the new client.
  if (C("ORIGEM").AsString().empty() && !ClienteEditando()) {
    // On an empty query this starts an insert, which runs qryClienteAfterInsert and fills the row
    // from the entity. Setting the origin to "C" makes the tests below treat the client as one
    // kept here.
    qryCliente.Edit();
    C("ORIGEM").SetAsString("C");
  }
  const bool nossa = C("ORIGEM").AsString() == "C";
  // Switches every control at once, the exit button included, which is why that one is enabled
  // again on the next line and the finer rules follow.
  HabilitaControles(this, nossa);
  B_Sair->SetEnabled(true);
  // For a row kept elsewhere the right-hand call is skipped, so PermiteAlterarRegiao does not
  // enable the region edit again. For one kept here it is called a second time because the general
  // switch overrode its first result.
  sbPesquisaRegiao->SetEnabled(nossa && PermiteAlterarRegiao());
  // A new client's situation can be chosen freely; for a stored one BloqueiaSituacaoCliente
  // decides.
  if (qryCliente.State() == db::DataSetState::Insert) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{lbSituacao, DBESITUACAO, sbPesquisaSituacao}) c->SetEnabled(true);
    DBESITUACAO->SetColor(Qt::white);
  } else {
    BloqueiaSituacaoCliente(Entidade().FieldByName("ID_ENTIDADE").AsFloat());
  }
  tsCredito->SetTabVisible(aprovacao);
  if (aprovacao) HabilitaBotoesCredito();
  lbInscricaoMunicipal->SetVisible(tipo == "J");
  dbeInscricaoMunicipal->SetVisible(tipo == "J");
  // Street and district can be typed for a foreign client or when no postal code service is in
  // use; otherwise the service fills them.
  HabilitaEnderecoCobranca(tipo == "E" || Config("UTILIZA_WEBSERVICE_CEP") == 0);
  // Head-office CNPJ: only users whose client setup allows it.
  const db::Value altera = DataModule_Library->Database1.Session().QueryValue(
      "SELECT MAX(I.ALTERA_CNPJ_MATRIZ) FROM TALVO_VEN.SETUP_ENTIDADE S, TALVO_VEN.ITEM_SETUP_ENTIDADE I,"
      " TALVO_VEN.TIPO_ENTIDADE T WHERE S.USERNAME = USER AND I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE"
      " AND T.ID_TIPO_ENTIDADE = I.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 1");
  // MAX joins all setups of the user into one value, so a single setup that allows the change is
  // enough.
  const bool alteraMatriz = altera.AsInteger() == 1;
  dbeCNPJMatriz->SetReadOnly(!alteraMatriz);
  dbeCNPJMatriz->SetColor(alteraMatriz ? QColor(Qt::white) : ui::ReadOnlyColor());
  PreparaDetalhe(tipo, "");
  if (!qryCliente.IsEmpty() && !C("ID_CIDADE_REGIAO").IsNull()) edtRotaExit(edtRota);
  ExibeECF = DataModule_Library->Database1.Session().QueryValue("SELECT COUNT(*) FROM TALVO_PDV.PARAMETRO_EMPRESA")
                 .AsInteger() > 0;
  habilitaDesabilitaECF(C("EXPORTAR_MODULO_PDV").AsInteger() == 1);
  vIdTipoAtendimentoOld = C("ID_TIPO_ATENDIMENTO").AsFloat();
  vCodigoTipoClienteOld = C("CODIGO_TIPO_CLIENTE").AsFloat();
  Q_ParametrosVenda.Close();
  Q_ParametrosVenda.ParamByName("EMPRESA").SetAsInteger(empresa);
  Q_ParametrosVenda.Open();
  // An inactive entity is shown read-only.
  if (Entidade().FieldByName("ATIVA").AsInteger() == 0) {
    HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
  }
  B_Grava->SetEnabled(ClienteEditando());
  // The limit panel.
  if (!ClienteEditando()) {
    // A stored row is put into edit as soon as it is shown, so from here on the form treats it as
    // being changed. INFO_SITUACAO is a display column absent from kColunas and is not stored. The
    // limit cannot be typed for such a client; a change goes through the request button.
    qryCliente.Edit();
    C("INFO_SITUACAO").SetAsString(C("LIMITE_CREDITO").AsFloat() > 0 ? "Aprovado" : "Pendente");
    DBE_LimiteCliente->SetEnabled(false);
    B_SolicitarCredito->SetEnabled(true);
  }
  const bool painel = !Q_ValidaPanel.IsEmpty() && Q_ValidaPanel.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsInteger() == 1;
  panLimiteCredito->SetVisible(painel);
  // Replaces the value set just above: the right to ask for credit comes from the user's
  // permission row.
  B_SolicitarCredito->SetEnabled(!Q_ValidaPanel.IsEmpty() && Q_ValidaPanel.FieldByName("SOLICITAR_CREDITO").AsInteger() == 1);
  // All three are null for a new client with nothing entered yet, and then there is no limit to
  // ask about.
  if (C("INFO_SITUACAO").IsNull() && C("LIMITE_CREDITO").IsNull() && C("LIMITE_CREDITO_AJUSTADO").IsNull())
    B_SolicitarCredito->SetEnabled(false);
  // The limit as text when the form opened; B_GravaClick compares against it to notice a change.
  FGuardaValorCredito = C("LIMITE_CREDITO_AJUSTADO").AsString();
  // The receiving times already in use, one empty item when there is none.
  HorariosRecebimento.clear();
  {
    auto q = DataModule_Library->Database1.Session().Prepare(
        "SELECT DISTINCT HORARIO_RECEBIMENTO FROM TALVO_FIN.CLIENTE WHERE HORARIO_RECEBIMENTO IS NOT NULL"
        " ORDER BY HORARIO_RECEBIMENTO");
    while (q.Step()) HorariosRecebimento.push_back(q.Column(0).AsString());
  }
  if (HorariosRecebimento.empty()) HorariosRecebimento.push_back("");
  V_SequencialTipoCliente_OLD = C("SEQUENCIAL_TIPO_CLIENTE").AsFloat();
  // A row kept elsewhere is only shown.
  B_Grava->SetEnabled(ClienteEditando() && nossa);
  MostraPreferencias();
  MostraAbasComerciais();
}

void TF_Entidade2_Cliente::FormCloseQuery(ui::Component*, bool& canClose) {
  // With nothing being edited the close goes ahead without a question.
  if (!ClienteEditando()) return;
  if (C("ORIGEM").AsString() != "C") {
    // Kept elsewhere and shown read-only: nothing of it is saved here.
    qryCliente.Cancel();
    return;
  }
  registro::PerguntaGravarAoFechar(
      *this, [this] { return GravaCliente(); },
      [this] {
        // A discarded client type must not leave its price tables waiting, or the next save would
        // apply them for a type that was not kept.
        registro::DescartaAlteracoes(qryCliente);
        TabelaPrecoTipoPendente = 0;
      },
      canClose);
}

void TF_Entidade2_Cliente::FormClose(ui::Component*, ui::CloseAction& action) {
  // Holds the form open while a required owner or agent is missing. This concerns clients whose
  // registration type has the owner or the agent flag set; either flag leads to both checks, and
  // client type 14 is exempt from the owner check alone. The counts come from the database and not
  // from the grids, and an agent marked as excluded does not count.
  const double cadastro = Entidade().FieldByName("DATA_CADASTRO").AsDateTime();
  // Entities registered up to 5 January 2004 are never held back.
  if (cadastro > db::EncodeDate(2004, 1, 5) && !qryCliente.IsEmpty() && !Vazio(C("CODIGO_TIPO_CADASTRO").AsString())) {
    auto q = DataModule_Library->Database1.Session().Prepare(
        "SELECT NVL(PROPRIETARIO, 0), NVL(AGENTE_VENDA, 0) FROM TALVO_FIN.TIPO_CADASTRO WHERE CODIGO = :CODIGO");
    q.Bind("CODIGO", C("CODIGO_TIPO_CADASTRO").Value());
    if (q.Step() && (q.Column(0).AsInteger() == 1 || q.Column(1).AsInteger() == 1)) {
      const db::Value codigo = C("CODIGO_CLIENTE").Value();
      db::Connection& s = DataModule_Library->Database1.Session();
      if (C("CODIGO_TIPO_CLIENTE").AsInteger() != 14 &&
          s.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :C"
                       " AND NVL(ID_CLIENTE_PROPRIETARIO, 0) <> 0",
                       {{"C", codigo}})
                  .AsInteger() == 0) {
        ui::MessageDlg("É necessário incluir o proprietário", ui::mtWarning, ui::mbOK);
        // None keeps the form open, and the abort then skips the remaining steps of the close.
        action = ui::CloseAction::None;
        ui::Abort();
      }
      if (s.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C"
                       " AND DATA_EXCLUSAO IS NULL AND USUARIO_EXCLUSAO IS NULL",
                       {{"C", codigo}})
              .AsInteger() == 0) {
        ui::MessageDlg("É necessário incluir o Agente de Venda!", ui::mtWarning, ui::mbOK);
        action = ui::CloseAction::None;
        ui::Abort();
      }
    }
  }
  qryLocalEntrega.Close();
  DBE_LimiteCliente->SetEnabled(false);
  B_SolicitarCredito->SetEnabled(false);
}

void TF_Entidade2_Cliente::B_SairClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
  Close();
}

void TF_Entidade2_Cliente::PageControl1Change(ui::Component*) {
  // For a new client the billing postal code comes from the entity and was not typed here, so
  // opening the address tab runs the lookup that leaving the field would have run.
  if (PageControl1->ActivePage() == tsEnderecos && qryCliente.State() == db::DataSetState::Insert) dbeCEPExit(dbeCEP);
  if (PageControl1->ActivePage() == tsPreferencias) {
    PgCtrl_Preferencias->SetActivePage(tsEspecieCobranca);
    // The reason for advance tax applies only when that calculation is switched on, so the choice
    // follows the flag each time the tab is opened.
    RdG_MotivoAntecipacaoICMSST->SetEnabled(C("CALCULA_ICMSST_ANTECIPADO").AsInteger() == 1);
  }
  if (PageControl1->ActivePage() == tsContabilidade) {
    const bool automatica = UtilizaContaAnaliticaAutomatica(EmpresaAtual());
    Pnl_ContaAnaliticaAutomatica->SetVisible(automatica);
    if (automatica) HabilitaContaSintetica();
  }
}

// --- new row, checks, save ---------------------------------------------------------------------

void TF_Entidade2_Cliente::qryClienteAfterInsert(db::DataSet& ds) {
  db::Query& e = Entidade();
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  auto de = [&e](const char* c) { return e.FieldByName(c).Value(); };
  // The entity's data are the starting values. Both f and de find columns by name, so the pairs
  // record where the names differ, such as RG_INSCRICAO to INSCRICAO_ESTADUAL.
  f("ID_ENTIDADE").SetValue(de("ID_ENTIDADE"));
  f("TIPO_PESSOA").SetValue(de("TIPO_ENTIDADE"));
  f("FONE").SetValue(de("FONE"));
  f("INSCRICAO_ESTADUAL").SetValue(de("RG_INSCRICAO"));
  f("NOME_FANTAZIA").SetValue(de("FANTASIA"));
  f("RAZAO_SOCIAL").SetValue(de("NOME"));
  for (const char* c : {"ENDERECO", "NUMERO", "CEP", "BAIRRO", "CIDADE", "UF", "FAX", "E_MAIL", "CAIXA_POSTAL", "CONTATO"})
    f(c).SetValue(de(c));
  f("CGC").SetValue(de("CPF_CNPJ"));
  f("CNPJ_COBRANCA").SetValue(de("CPF_CNPJ"));
  const std::pair<const char*, const char*> cobranca[] = {
      {"CEP_COBRANCA", "CEP"},       {"CIDADE_COBRANCA", "CIDADE"}, {"ENDERECO_COBRANCA", "ENDERECO"},
      {"NUMERO_COBRANCA", "NUMERO"}, {"BAIRRO_COBRANCA", "BAIRRO"}, {"CAIXA_POSTAL_COBRANCA", "CAIXA_POSTAL"},
      {"FONE_COBRANCA", "FONE"},     {"FAX_COBRANCA", "FAX"},       {"E_MAIL_COBRANCA", "E_MAIL"}};
  // The billing address starts as a copy of the main one and can be changed afterwards;
  // GravaCliente renews main address fields but leaves these alone.
  for (const auto& [c, origem] : cobranca) f(c).SetValue(de(origem));
  f("ESPECIE_PAGAMENTO").SetAsString("CO");
  f("TIPO_TROCA").SetAsString("CH");
  f("ORIGEM").SetAsString("C");
  for (const char* c : {"BLOQUEIO_AUTOMATICO", "UTILIZA_PARAMETRO_EXPORTACAO", "STATUS_COMPRA", "FORMA_ANALISE_CREDITO"})
    f(c).SetAsInteger(1);
  // Options start as an explicit 0 and not as null, so that the first insert stores a definite no
  // for each of them.
  for (const char* c : {"QUEBRA_NOTA_LINHA", "INCLUIR_TAXA_ADICIONAL", "PERMITIR_DESCONTO_ESPECIAL",
                        "REGIME_RICMS_DECRETO_49113", "INCLUIR_TELEMARKETING", "BENEFICIO_PIS_COFINS",
                        "OBS_PIS_COFINS_BENEFICIO", "ISENTA_PEPS", "CONSUMIDOR_FINAL", "ISENTO_SUBSTITUICAO_TRIBUTARIA",
                        "ORGAO_PUBLICO", "EXPORTAR_MODULO_PDV", "BANDEJADO", "EXIGE_INF_PEDIDO_COMPRA_XML",
                        "PERMITE_EXPEDIR_PROD_VENCIDO", "COBRAR_FRETE_VENDA", "UTILIZA_DIAS_FIXOS_VENCIMENTO",
                        "CALCULA_ICMSST_ANTECIPADO", "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
                        "MOTIVO_ICMSST_ANTECIPADO", "IMPRIMIR_PESO_PADRAO_DANFE"})
    f(c).SetAsInteger(0);
  // Eight o'clock is 8 / 24 = 0.3333 of a day. These six times are stored only by the insert
  // statement, so this is the one moment when this form sets them.
  for (const char* c : {"COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO", "COMPRA_QUI_HORARIO",
                        "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO"})
    f(c).SetAsFloat(kOitoHoras);
  // Only the billing method "METODO_C" starts with the split by items switched on; rule 4 clears
  // any item total as long as it is off.
  f("QUEBRA_NOTA_ITENS").SetAsInteger(LeConfiguracao("CALCULO_FATURAMENTO").AsString() == "METODO_C" ? 1 : 0);
  // The daily late charge defaults to the company's financial parameter, unless the row already
  // has one. Without a parameter the field stays as it was.
  if (f("PERCENTUAL_MORA_DIARIA").AsFloat() == 0) {
    const db::Value mora = BuscaCampo("TALVO_FIN.PARAMETROS", "percentual_mora_diaria", "CODIGO_EMPRESA",
                                      db::Value(EmpresaAtual()));
    if (!mora.IsNull()) f("PERCENTUAL_MORA_DIARIA").SetValue(mora);
  }
  // The export flag starts at 0, so the discount edit starts read-only. The discount itself is not
  // reset here, as that happens only in edit state.
  habilitaDesabilitaECF(false);
}

// Runs inside qryCliente.Post, called by GravaCliente. It turns typed codes into the keys the
// table stores and checks rules that span several fields. A broken rule aborts, so the row is not
// posted and GravaCliente undoes its transaction. Fields are corrected as the rules are passed, so
// changes made by earlier rules remain in the row when a later one stops the save.
void TF_Entidade2_Cliente::qryClienteBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Connection& s = DataModule_Library->Database1.Session();
  // 1. region under the "METODO_C" billing
  if (LeConfiguracao("CALCULO_FATURAMENTO").AsString() == "METODO_C") {
    // Blank and "0" both mean that no region was chosen.
    const std::string regiao = Trim(f("SEQUENCIAL_REGIAO_VENDA").AsString());
    if (regiao.empty() || regiao == "0") Para(dbeRegiaoVenda, "É necessário incluir a região de venda");
  }
  // 2. client type
  if (!f("CODIGO_TIPO_CLIENTE").IsNull() && f("CODIGO_TIPO_CLIENTE").AsInteger() != 0) {
    const db::Value seq = BuscaCampo("TALVO_FIN.TIPO_CLIENTE", "sequencial_tipo_cliente", "codigo_tipo_cliente",
                                     f("CODIGO_TIPO_CLIENTE").Value());
    // A code that is not found leaves the stored key unchanged and does not stop the save.
    if (!seq.IsNull()) f("SEQUENCIAL_TIPO_CLIENTE").SetValue(seq);
  }
  // 3, 4. items per invoice
  const int64_t totalNota = LeConfiguracao("Total_Itens_Nota").AsInteger();
  // The total is reset before the message, so the next attempt does not fail on the same value.
  // With a configured maximum of 20, a typed 25 becomes 0 and the save stops; 20 itself is
  // accepted.
  if (f("QUEBRA_NOTA_ITENS").AsInteger() == 1 && f("TOTAL_ITENS_QUEBRA").AsInteger() > totalNota) {
    f("TOTAL_ITENS_QUEBRA").SetAsInteger(0);
    Para(nullptr, "O total de itens para quebra da Nota Fiscal não pode ultrapassar " + std::to_string(totalNota) + "!");
  }
  if (f("QUEBRA_NOTA_ITENS").AsInteger() == 0 && f("TOTAL_ITENS_QUEBRA").AsInteger() > 0)
    f("TOTAL_ITENS_QUEBRA").SetAsInteger(0);
  // 5, 6. situation
  if (f("CODIGO_SITUACAO").IsNull())
    Para(DBESITUACAO, "Atenção! Informe o campo Situação na aba Dados Pessoais.", ui::mtError);
  {
    const db::Value seq = BuscaCampo("TALVO_FIN.SITUACAO_CLIENTE", "SEQUENCIAL_SITUACAO_CLIENTE", "CODIGO_SITUACAO",
                                     f("CODIGO_SITUACAO").Value());
    // An unknown situation code is stored as key 0, not as null.
    f("SEQUENCIAL_SITUACAO_CLIENTE").SetValue(seq.IsNull() ? db::Value(int64_t{0}) : seq);
  }
  // 7. city codes of both postal codes
  auto cidade = [&s](const db::Value& cep) {
    // Finds the city through the postal code table and gives 0 when the code is unknown, so both
    // city fields hold a number.
    const db::Value v = s.QueryValue(
        "SELECT C.ID_CIDADE FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP",
        {{"CEP", cep}});
    return v.IsNull() ? db::Value(int64_t{0}) : v;
  };
  f("CODIGO_CIDADE").SetValue(cidade(f("CEP").Value()));
  f("CODIGO_CIDADE_COBRANCA").SetValue(cidade(f("CEP_COBRANCA").Value()));
  // 8, 9. registration type
  const std::string tipoCadastro = Trim(f("CODIGO_TIPO_CADASTRO").AsString());
  if (tipoCadastro.empty()) {
    f("ID_TIPO_CADASTRO").Clear();
  } else {
    const db::Value id = BuscaCampo("TALVO_FIN.TIPO_CADASTRO", "ID_TIPO_CADASTRO", "Codigo", db::Value(tipoCadastro));
    if (id.IsNull()) Para(DBEdit20, "Tipo Cadastro não encontrado!", ui::mtWarning);
    // Permission matters only if the type changes. A user who keeps the stored type can save the
    // client without holding a right to it.
    if (id.AsString() != f("ID_TIPO_CADASTRO").AsString()) {
      const db::Value tem = s.QueryValue(
          "SELECT COUNT(*) FROM TALVO_FIN.TIPO_CADASTRO_USUARIO U, TALVO_FIN.TIPO_CADASTRO T"
          " WHERE T.ID_TIPO_CADASTRO = U.ID_TIPO_CADASTRO AND U.ID_TIPO_CADASTRO = :ID AND TRIM(U.USUARIO) = TRIM(USER)",
          {{"ID", id}});
      // Lack of permission shows a message but does not stop the save: the old key remains in the
      // row.
      if (tem.AsInteger() == 0)
        ui::MessageDlg("Você não possui Permissão para Alterar o Tipo Cadastro!", ui::mtWarning, ui::mbOK);
      else
        f("ID_TIPO_CADASTRO").SetValue(id);
    }
  }
  // Tested after the permission step on purpose: for a new client the refused type leaves the key
  // null, and with limit approval on the save then stops here.
  if (LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsInteger() == 1 && f("ID_TIPO_CADASTRO").IsNull())
    Para(DBEdit20, "Preencher o campo Tipo Cadastro !");
  // 10. delivery sector
  if (!f("CODIGO_SETOR_ENTREGA").IsNull() && f("CODIGO_SETOR_ENTREGA").AsInteger() != 0) {
    const db::Value id = BuscaCampo("TALVO_VEN.SETOR_ENTREGA", "id_setor_entrega", "codigo_setor_entrega",
                                    f("CODIGO_SETOR_ENTREGA").Value());
    if (!id.IsNull()) f("ID_SETOR_ENTREGA").SetValue(id);
  }
  // 11. accounting account
  if (f("CONTA").IsNull()) {
    f("CODIGO_CONTA_CONTABIL").Clear();
  } else {
    // An account may be used only if it exists, is active and has no accounts below it. The order
    // of the three tests gives the user the most basic reason first.
    auto q = s.Prepare("SELECT CODIGO_CONTA_CONTABIL, ATIVA,"
                       " TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL)"
                       " FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA");
    q.Bind("CONTA", f("CONTA").Value());
    if (!q.Step()) Para(nullptr, "Conta Contábil não cadastrada!", ui::mtError);
    if (q.Column(1).AsInteger() == 0) Para(nullptr, "Conta Contábil informada está desativada!", ui::mtError);
    if (q.Column(2).AsInteger() > 0) Para(nullptr, "A conta contábil não é do último nível !", ui::mtError);
    f("CODIGO_CONTA_CONTABIL").SetValue(q.Column(0));
  }
  // 12. price table of the current company
  f("SEQUENCIAL_TABELA_PRECO")
      .SetValue(f("NUMERO_TABELA").IsNull()
                    ? db::Value()
                    : BuscaCampo("TALVO_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO", "Numero_Tabela",
                                 f("NUMERO_TABELA").Value(), " CODIGO_EMPRESA = " + std::to_string(EmpresaAtual())));
  // 13. the point-of-sale export of a stored client switched off
  if (ds.State() == db::DataSetState::Edit && f("EXPORTAR_MODULO_PDV").OldValue().AsInteger() == 1 &&
      f("EXPORTAR_MODULO_PDV").AsInteger() == 0 && !LiberaExportacaoPDV())
    ui::Abort();
  // 14. commercial information
  if (!Q_ParametrosVenda.IsEmpty() && Q_ParametrosVenda.FieldByName("OBRIG_INF_ADIC_PRE_CADASTRO").AsInteger() == 1) {
    // Reopened with the row's current values on each save; an earlier result would judge the old
    // combination.
    Q_ValidaTipoAtendimento.Close();
    for (const char* c : {"ID_TIPO_ATENDIMENTO", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "ID_CLIENTE_METRAGEM",
                          "BANDEJADO"})
      Q_ValidaTipoAtendimento.ParamByName(c).SetValue(f(c).Value());
    Q_ValidaTipoAtendimento.Open();
    if (Q_ValidaTipoAtendimento.IsEmpty())
      Para(nullptr,
           "Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento.");
    if (f("ID_CANAL_VENDAS").AsInteger() == 0)
      Para(nullptr,
           "Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo "
           "Cliente!");
  }
  // 15. freight charged only for modalities 0 and 3
  if (f("COBRAR_FRETE_VENDA").AsInteger() == 1 && f("CODIGO_MODALIDADE_FRETE").AsInteger() != 0 &&
      f("CODIGO_MODALIDADE_FRETE").AsInteger() != 3)
    Para(nullptr, "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3.");
  // 16. receiving time
  if (!Q_ParametrosVenda.IsEmpty() && Q_ParametrosVenda.FieldByName("OBRIGA_INF_HORARIO_RECEBIMENTO").AsInteger() == 1 &&
      Vazio(f("HORARIO_RECEBIMENTO").AsString()))
    Para(nullptr, "Atenção! Informe o campo Horário Recebimento na aba Preferências.", ui::mtError);
  // 17. expedition file layout
  if (f("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsInteger() == 1 && f("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger() == 0)
    Para(nullptr,
         "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário informar o Layout! "
         "Por favor, verifique os campos na aba Preferências!",
         ui::mtInformation);
  // 18. fixed due days
  if (f("UTILIZA_DIAS_FIXOS_VENCIMENTO").AsInteger() != 1) {
    for (const char* c : {"DIAS_VENCIMENTO_PERMITIDOS", "TIPO_DIAS_PERMITIDOS", "DIAS_SEMANA_PERMITIDOS"}) f(c).Clear();
    return;
  }
  // "M" works with days of the month and requires that list; other values work with weekdays. The
  // list that is not used is cleared, so a row does not hold both.
  if (f("TIPO_DIAS_PERMITIDOS").AsString() == "M") {
    if (Vazio(f("DIAS_VENCIMENTO_PERMITIDOS").AsString()))
      Para(nullptr, "É Necessário informar os dias de vencimento!", ui::mtInformation);
    f("DIAS_SEMANA_PERMITIDOS").Clear();
  } else {
    if (Vazio(f("DIAS_SEMANA_PERMITIDOS").AsString()))
      Para(nullptr, "É Necessário informar os dias da semana para o vencimento!", ui::mtInformation);
    f("DIAS_VENCIMENTO_PERMITIDOS").Clear();
  }
}

// Turns a refused write into a message the user can act on. The constraint's name is searched for
// inside the error text; the first rule that matches shows its message, opens the tab and, if it
// has one, focuses the field. With no match the database's own text is shown.
void TF_Entidade2_Cliente::qryClienteUpdateError(const std::string& mensagem) {
  struct Regra {
    const char* restricao;
    const char* texto;
    ui::TabSheet* aba;
    ui::Control* foco;
  };
  const Regra regras[] = {
      {"TALVO_FIN.FIN0010_0051", "A situação do cliente não pode ser nula.", tsDadosPessoais, DBESITUACAO},
      {"TALVO_FIN.FIN0010_0060", "O tipo de troca não pode estar indefinido.", tsPreferencias, nullptr},
      {"TALVO_FIN.FIN0010_0057", "A espécie de pagamento não pode estar indefinida.", tsPreferencias, nullptr}};
  for (const auto& r : regras) {
    if (mensagem.find(r.restricao) == std::string::npos) continue;
    GetApplication()->MessageBox(r.texto, "Mensagem", ui::MB_OK | ui::MB_ICONEXCLAMATION);
    if (r.aba) PageControl1->SetActivePage(r.aba);
    if (r.foco) Foca(r.foco);
    return;
  }
  ui::MessageDlg("Erro durante a gravação dos dados.\r" + mensagem, ui::mtError, ui::mbOK);
}

// Stores the client and answers whether the billing postal code was found; false does not mean
// that nothing was saved. A refused save leaves by exception, with EAbort once the user has seen
// the message. The entity detail must be open.
bool TF_Entidade2_Cliente::GravaCliente() {
  inserindoNovo = false;
  db::Query& e = Entidade();
  if (qryCliente.State() == db::DataSetState::Insert) {
    // A new client takes over the entity's code. The fact is remembered in inserindoNovo because
    // the state is no longer Insert after the post.
    C("CODIGO_CLIENTE").SetValue(e.FieldByName("CODIGO_ENTIDADE").Value());
    inserindoNovo = true;
  }
  registro::TEntidade entidade;
  F_Entidade2_Detalhe->PegaDadosEntidade(entidade);
  EditaCliente();
  // Copied on each save and not just at creation, so that a name or address changed in the entity
  // reaches the client row.
  C("ID_ENTIDADE").SetValue(e.FieldByName("ID_ENTIDADE").Value());
  C("TIPO_PESSOA").SetValue(e.FieldByName("TIPO_ENTIDADE").Value());
  for (const char* c : {"UF", "CEP", "CIDADE", "FONE", "ENDERECO", "NUMERO"}) C(c).SetValue(e.FieldByName(c).Value());
  C("INSCRICAO_ESTADUAL").SetValue(e.FieldByName("RG_INSCRICAO").Value());
  C("NOME_FANTAZIA").SetValue(e.FieldByName("FANTASIA").Value());
  C("RAZAO_SOCIAL").SetValue(e.FieldByName("NOME").Value());

  // The client row, its relationship row and its type's price tables go
  // together or not at all, also inside the entity's open transaction (which
  // would otherwise commit a half-saved client when the entity closes).
  db::Database& base = DataModule_Library->Database1;
  // Whoever started the transaction ends it. If the entity already has one open, this method
  // neither commits nor rolls it back.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    // Covers the case of the entity's open transaction: Release is reached only after all steps
    // worked, and leaving the scope by an exception before that gives up this method's work
    // without touching the entity's.
    db::Connection::StatementScope tudo(base.Session());
    qryCliente.Post();
    try {
      // An error here is worded at once and replaced by EAbort, so the handler further down, which
      // reports database errors, does not show it a second time.
      qryCliente.ApplyUpdates();
    } catch (const db::DbError& erro) {
      qryClienteUpdateError(erro.what());
      throw ui::EAbort();
    }
    const db::Value tipoCliente = F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("CLIENTE").Value();
    db::Connection& s = base.Session();
    // Records the client role for the entity in the same transaction, so no client row is stored
    // without its role.
    registro::VinculaPapelEntidade(s, e.FieldByName("ID_ENTIDADE").Value(), tipoCliente);
    // A new client type's standard price tables go with the row that names the type.
    if (TabelaPrecoTipoPendente != 0)
      s.ExecuteWith("BEGIN TALVO_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE(:SEQUENCIAL_TIPO_CLIENTE,"
                    " :CODIGO_CLIENTE); END;",
                    {{"SEQUENCIAL_TIPO_CLIENTE", db::Value(TabelaPrecoTipoPendente)},
                     {"CODIGO_CLIENTE", C("CODIGO_CLIENTE").Value()}});
    tudo.Release();
    if (propria) base.Commit();
  } catch (...) {
    // The transaction is checked again because it may already have ended when the error arrives.
    if (propria && base.InTransaction()) base.Rollback();
    if (!ClienteEditando()) {
      // The row is back in its cache; edit again with the user's values.
      qryCliente.Edit();
    }
    // Rethrows the current exception just to sort it: a database error from the role, the price
    // tables or the commit is shown and becomes EAbort, while an EAbort already raised and any
    // other exception continue as they are.
    try {
      throw;
    } catch (const db::DbError& erro) {
      // A later step failed: nothing of the client was kept, and the user is told.
      qryClienteUpdateError(erro.what());
      throw ui::EAbort();
    }
  }
  // The cache is cleared only after the database has accepted everything; doing it earlier would
  // lose the pending row on a failure. The pending price table is dropped at the same point, so a
  // repeated save still applies it.
  qryCliente.CommitUpdates();
  TabelaPrecoTipoPendente = 0;

  // A newly created legal entity is looked up at the tax authority once its row is stored; updates
  // and natural persons skip this.
  if (inserindoNovo && entidade.TipoPessoa == "J")
    F_Entidade2_Detalhe->ConsultarDadosSefaz(entidade.CGC, entidade.UF, C("CODIGO_CLIENTE").AsFloat(),
                                             C("CODIGO_CLIENTE").AsFloat(), TTipoConsulta::Consulta);

  // The billing postal code only decides the answer: the row is stored.
  const std::string cepCobranca = C("CEP_COBRANCA").AsString();
  bool ok = true;
  // Without the web service the code is looked up in the local table, and with it the service is
  // asked. Foreign clients (type "E") are exempt in both branches.
  if (Config("UTILIZA_WEBSERVICE_CEP") != 1) {
    if (TipoEntidade() != "E") {
      const db::Value achou = base.Session().QueryValue(
          "SELECT COUNT(*) FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C WHERE C.CODIGO = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP",
          {{"CEP", db::Value(cepCobranca)}});
      if (achou.AsInteger() == 0) {
        ui::MessageDlg("CEP não encontrado!", ui::mtWarning, ui::mbOK);
        ok = false;
      }
    }
  } else if (C("TIPO_PESSOA").AsString() != "E") {
    // With no service installed, 9 serves as any non-zero result: the user gets both messages and
    // the answer is false, although the client has been stored.
    const int r = cep_ ? cep_->Consulta(cepCobranca) : 9;
    if (!cep_) FuncaoNaoDisponivel("Consulta de CEP");
    if (r != 0) {
      ui::MessageDlg("CEP não encontrado!", ui::mtError, ui::mbOK);
      ok = false;
    }
  }
  // The lists were opened for code 0 if the client is new, so they are bound again to the code it
  // now has.
  AbreFilhos();
  return ok;
}

void TF_Entidade2_Cliente::habilitaDesabilitaECF(bool habilitar) {
  edtDescontoVendaECF->SetReadOnly(!habilitar);
  edtDescontoVendaECF->SetColor(habilitar ? QColor(Qt::white) : ui::ReadOnlyColor());
  // The discount is cleared only while a stored client is being edited; in other states the field
  // is left alone.
  if (!habilitar && qryCliente.State() == db::DataSetState::Edit) C("DESCONTO_VENDA_ECF").SetAsInteger(0);
}

bool TF_Entidade2_Cliente::permiteDesabilitarECF() {
  if (C("EXPORTAR_MODULO_PDV").AsInteger() != 1) return true;
  return LiberaExportacaoPDV();
}

// Decides whether the point-of-sale export may be switched off, and prepares for it. It is more
// than a test: when it answers true it has already cancelled the client's open exports, so call it
// only when the switch-off is really wanted.
bool TF_Entidade2_Cliente::LiberaExportacaoPDV() {
  db::Connection& s = DataModule_Library->Database1.Session();
  const db::Value chave(std::to_string(C("CODIGO_CLIENTE").AsInteger()));
  // Shared by the check and the cancellation so that both act on the same exports. The piece
  // begins at FROM and leaves the subquery open; each user adds the closing bracket.
  const char* const exportacoes =
      " FROM TALVO_PDV.TABELA_EXPORTAR E, TALVO_PDV.TABELA_BASE B WHERE B.ID_TABELA_BASE = E.ID_TABELA_BASE"
      " AND B.TABLE_OWNER_VELMORRA = 'TALVO_FIN' AND B.TABLE_NAME_VELMORRA = 'CLIENTE' AND E.CHAVE = :CHAVE";
  const db::Value integradas = s.QueryValue(
      std::string("SELECT COUNT(*) FROM TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA P WHERE P.DATA_CANCELAMENTO IS NULL"
                  " AND P.SITUACAO_INTEGRACAO = 'I' AND P.ID_TABELA_EXPORTAR IN (SELECT E.ID_TABELA_EXPORTAR") +
          exportacoes + ")",
      {{"CHAVE", chave}});
  // One export that was integrated and not cancelled is enough to refuse.
  if (integradas.AsInteger() > 0) {
    ui::MessageDlg("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!", ui::mtWarning,
                   ui::mbOK);
    return false;
  }
  s.ExecuteWith(std::string("UPDATE TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA SET DATA_CANCELAMENTO = SYSDATE,"
                            " USUARIO_CANCELAMENTO = USER WHERE DATA_CANCELAMENTO IS NULL AND USUARIO_CANCELAMENTO IS NULL"
                            " AND ID_TABELA_EXPORTAR IN (SELECT E.ID_TABELA_EXPORTAR") +
                    exportacoes + ")",
                {{"CHAVE", chave}});
  return true;
}

bool TF_Entidade2_Cliente::ValidaCNPJMatriz() {
  if (TipoEntidade() != "J") return true;
  const std::string cnpj = C("CGC_MATRIZ").AsString();
  // An empty masked field may still hold dots and bars, so emptiness is judged by the digits. No
  // head-office number is a valid answer.
  if (Digitos(cnpj).empty()) return true;
  const db::Value r = DataModule_Library->Database1.Session().QueryValue("SELECT TALVO_MAT.CNPJ(:cnpj) FROM DUAL",
                                                                         {{"cnpj", db::Value(cnpj)}});
  // The number made up of nines is refused separately, whatever the database function says about
  // it.
  if (r.AsString() == "N" || cnpj == "99.999.999/9999-99") {
    ui::MessageDlg("CNPJ Matriz inválido! ", ui::mtInformation, ui::mbOK);
    return false;
  }
  return true;
}

// The exit rules run first, so the comparison and the checks see the value just typed. Any failed
// check or an answer of false from GravaCliente leaves the form open.
void TF_Entidade2_Cliente::B_GravaClick(ui::Component*) {
  ExecutaOnExit(*this, true);
  FSolicitouAlteracaoCredito = C("LIMITE_CREDITO_AJUSTADO").AsString() != FGuardaValorCredito;
  if (Config("UTILIZA_WEBSERVICE_CEP") == 1 && !ValidaCEPCobranca(C("CEP_COBRANCA").AsString())) {
    PageControl1->SetActivePage(tsEnderecos);
    Foca(dbeCEP);
    return;
  }
  if (!ValidaCNPJMatriz()) return;
  // Decided before the save, and used after it. If the form opened with 1000 and now holds 1500, a
  // request for 1500 follows; a limit changed to 0 counts as changed but asks for nothing.
  const bool pedeLimite = FSolicitouAlteracaoCredito && C("LIMITE_CREDITO_AJUSTADO").AsFloat() > 0;
  if (!GravaCliente()) return;
  // Follows the save because the request refers to the client's code, which a new client receives
  // there.
  if (pedeLimite) InsereLimiteCredito(qryCliente);
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Entidade2_Cliente::InsereLimiteCredito(db::Query& AQuery) {
  // Written directly and not through Q_Limite, which is closed when limit approval is off. The
  // request starts as pending ('P'), like those added in the credit tab.
  DataModule_Library->Database1.Session().ExecuteWith(
      "INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, VALOR_SOLICITADO,"
      " SITUACAO, MOTIVO, ORIGEM) VALUES (TALVO_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL, :CLIENTE, SYSDATE, USER, :VALOR, 'P',"
      " 'LIMITE DE CRÉDITO INICIAL', 'EN')",
      {{"CLIENTE", AQuery.FieldByName("CODIGO_CLIENTE").Value()},
       {"VALOR", AQuery.FieldByName("LIMITE_CREDITO_AJUSTADO").Value()}});
}

// --- personal data -------------------------------------------------------------------------

bool TF_Entidade2_Cliente::BloqueiaSituacaoCliente(double idEntidade) {
  // A situation is locked once the entity is registered as a client, that is, has both the role
  // with code 1 and a client row. The label stays enabled so that it remains readable.
  const db::Value n = DataModule_Library->Database1.Session().QueryValue(
      "SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE R, TALVO_VEN.TIPO_ENTIDADE T, TALVO_FIN.CLIENTE C"
      " WHERE R.ID_ENTIDADE = :ID AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 1"
      " AND C.ID_ENTIDADE = R.ID_ENTIDADE",
      {{"ID", db::Value(idEntidade)}});
  const bool bloqueia = n.AsInteger() > 0;
  DBESITUACAO->SetEnabled(!bloqueia);
  DBESITUACAO->SetColor(bloqueia ? ui::ReadOnlyColor() : QColor(Qt::white));
  sbPesquisaSituacao->SetEnabled(!bloqueia);
  lbSituacao->SetEnabled(true);
  return bloqueia;
}

// Answers the question and also sets the region edit and its button, so the place of the call
// matters. A new client's region can be chosen by anyone; for a stored one the employee record of
// the logged-in user must allow it. MAX gives one value even if several records share the user
// name.
bool TF_Entidade2_Cliente::PermiteAlterarRegiao() {
  const db::Value p = DataModule_Library->Database1.Session().QueryValue(
      "SELECT MAX(ALTERAR_REGIAO_VENDA) FROM TALVO_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(USER)");
  const bool permite = p.AsInteger() == 1 || qryCliente.State() == db::DataSetState::Insert;
  dbeRegiaoVenda->SetEnabled(permite);
  sbPesquisaRegiao->SetEnabled(permite);
  return permite;
}

void TF_Entidade2_Cliente::CodigoKeyDown(ui::Component* sender, int& key, int) {
  if (key != Qt::Key_F3) return;
  // The sender decides which search F3 opens. A sender that is not listed keeps its key for normal
  // handling.
  ui::SpeedButton* b = sender == dbeRegiaoVenda ? sbPesquisaRegiao
                       : sender == DBESITUACAO  ? sbPesquisaSituacao
                       : sender == DBEdit19     ? b_Setor
                       : sender == DBEdit20     ? b_tipo_cadastro
                       : sender == edtRota      ? btnRota
                       : sender == dbeCEP       ? btnPesquisaCEPCobranca
                                                : nullptr;
  if (!b) return;
  // Registration type and route search even when their button is off.
  if (!b->Enabled() && b != b_tipo_cadastro && b != btnRota) return;
  key = 0;
  ui::Dispatch(this, [this, b] { b->OnClick(b); });
}

namespace {
// Writes the chosen code into the client row and runs the field's exit rule.
void Escolhe(TF_Entidade2_Cliente& f, const db::Value& v, const char* campo, ui::DBEdit* edit,
             void (TF_Entidade2_Cliente::*saida)(ui::Component*)) {
  // Null means that nothing was chosen, and the row stays untouched. The row must be in edit
  // before the exit rule runs, because those rules do nothing outside an edit.
  if (v.IsNull()) return;
  if (!f.ClienteEditando()) f.qryCliente.Edit();
  f.qryCliente.FieldByName(campo).SetValue(v);
  (f.*saida)(edit);
}
}  // namespace

void TF_Entidade2_Cliente::sbPesquisaRegiaoClick(ui::Component*) {
  Foca(dbeRegiaoVenda);
  const db::Value escolhido = PesquisaPorPalavra(GetApplication(),
      "SELECT /*PRG#4358*/ NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\" FROM TALVO_FIN.REGIAO_VENDA"
      " WHERE (NOME LIKE :wordsearch)",
      2);
  Escolhe(*this, escolhido, "SEQUENCIAL_REGIAO_VENDA", dbeRegiaoVenda, &TF_Entidade2_Cliente::dbeRegiaoVendaExit);
}

void TF_Entidade2_Cliente::dbeRegiaoVendaExit(ui::Component*) {
  if (!ClienteEditando() || C("SEQUENCIAL_REGIAO_VENDA").IsNull()) return;
  // The description goes into a display field that is not among kColunas, so it updates the screen
  // without being stored. The exit rules of situation, sector and registration type work the same
  // way.
  C("DESCRICAO_REGIAO").SetValue(
      BuscaCampo("TALVO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", C("SEQUENCIAL_REGIAO_VENDA").Value()));
}

void TF_Entidade2_Cliente::sbPesquisaSituacaoClick(ui::Component*) {
  if (!sbPesquisaSituacao->Enabled()) return;
  Foca(DBESITUACAO);
  const db::Value escolhido = PesquisaPorPalavra(GetApplication(),
      "SELECT /*PRG#4358*/ DESCRICAO \"Descrição\",        CODIGO_SITUACAO \"Código\" FROM TALVO_FIN.SITUACAO_CLIENTE"
      " WHERE (DESCRICAO LIKE :wordsearch)",
      2);
  Escolhe(*this, escolhido, "CODIGO_SITUACAO", DBESITUACAO, &TF_Entidade2_Cliente::DBESITUACAOExit);
}

void TF_Entidade2_Cliente::DBESITUACAOExit(ui::Component*) {
  if (!ClienteEditando() || C("CODIGO_SITUACAO").IsNull()) return;
  C("DESCRICAO_SITUACAO")
      .SetValue(BuscaCampo("TALVO_FIN.SITUACAO_CLIENTE", "Descricao", "CODIGO_SITUACAO", C("CODIGO_SITUACAO").Value()));
}

void TF_Entidade2_Cliente::b_SetorClick(ui::Component*) {
  if (!b_Setor->Enabled()) return;
  Foca(DBEdit19);
  Escolhe(*this,
          PesquisaGlobal5(GetApplication()).Open("SELECT /*PRG#4358*/ Descricao \"Descrição\", Codigo_Setor_Entrega \"Código\""
                                  " FROM TALVO_VEN.Setor_Entrega ",
                                  2, 1, 1, pgWordSearch, ""),
          "CODIGO_SETOR_ENTREGA", DBEdit19, &TF_Entidade2_Cliente::DBEdit19Exit);
}

void TF_Entidade2_Cliente::DBEdit19Exit(ui::Component*) {
  if (!ClienteEditando() || C("CODIGO_SETOR_ENTREGA").IsNull()) return;
  C("DESCRICAO_SETOR_ENTREGA")
      .SetValue(BuscaCampo("TALVO_VEN.SETOR_ENTREGA", "Descricao", "Codigo_Setor_Entrega", C("CODIGO_SETOR_ENTREGA").Value()));
}

// Offers only the types the user holds, from the same permission table that is checked when the
// row is posted. A code typed by hand skips this list and is caught by that check.
void TF_Entidade2_Cliente::b_tipo_cadastroClick(ui::Component*) {
  Foca(DBEdit20);
  Escolhe(*this,
          PesquisaGlobal5(GetApplication()).Open("SELECT DISTINCT T.DESCRICAO \"Descrição\", T.CODIGO \"Código\""
                                  " FROM TALVO_FIN.TIPO_CADASTRO T, TALVO_FIN.TIPO_CADASTRO_USUARIO U"
                                  " WHERE U.ID_TIPO_CADASTRO = T.ID_TIPO_CADASTRO AND TRIM(U.USUARIO) = TRIM(USER)"
                                  " ORDER BY T.CODIGO",
                                  2, 1, 1, pgWordSearch, ""),
          "CODIGO_TIPO_CADASTRO", DBEdit20, &TF_Entidade2_Cliente::DBEdit20Exit);
}

void TF_Entidade2_Cliente::DBEdit20Exit(ui::Component*) {
  if (!ClienteEditando() || C("CODIGO_TIPO_CADASTRO").IsNull()) return;
  C("DESCRICAO_TIPO_CADASTRO")
      .SetValue(BuscaCampo("TALVO_FIN.TIPO_CADASTRO", "Descricao", "Codigo", C("CODIGO_TIPO_CADASTRO").Value()));
}

void TF_Entidade2_Cliente::btnRotaClick(ui::Component*) {
  Foca(edtRota);
  Escolhe(*this,
          PesquisaGlobal5(GetApplication()).Open("SELECT CR.ID_CIDADE_REGIAO \"Código\", CD.DESCRICAO \"Cidade\", CD.UF \"UF\","
                                  " CR.KM_ROTA \"Km Rota\" FROM TALVO_FIN.CIDADE_REGIAO CR, TALVO_FIN.CIDADE CD"
                                  " WHERE CD.ID_CIDADE = CR.ID_CIDADE",
                                  1, 2, 3, pgWordSearch, ""),
          "ID_CIDADE_REGIAO", edtRota, &TF_Entidade2_Cliente::edtRotaExit);
}

void TF_Entidade2_Cliente::edtRotaExit(ui::Component*) {
  if (!ClienteEditando()) return;
  // Zero counts as no route and clears the text, as null does.
  if (C("ID_CIDADE_REGIAO").IsNull() || C("ID_CIDADE_REGIAO").AsInteger() == 0) {
    C("DESCRICAO_CIDADE_REGIAO").Clear();
    return;
  }
  // The column argument is an SQL expression and the table argument names two tables joined by the
  // last argument. The result reads like "Campo Grande - MS - Km Rota 120".
  const db::Value d = BuscaCampo("TALVO_FIN.CIDADE_REGIAO CR, TALVO_FIN.CIDADE CD",
                                 "CD.DESCRICAO || ' - ' || CD.UF || ' - ' || 'Km Rota ' || CR.KM_ROTA", "CR.ID_CIDADE_REGIAO",
                                 C("ID_CIDADE_REGIAO").Value(), "CD.ID_CIDADE = CR.ID_CIDADE");
  C("DESCRICAO_CIDADE_REGIAO").SetValue(d);
  // An unknown route brings a warning and an empty description but no abort, so the user can go on
  // to other fields.
  if (d.IsNull()) ui::MessageDlg("ATENÇÃO! Rota não localizado, por favor verifique!", ui::mtWarning, ui::mbOK);
}

// --- owners ----------------------------------------------------------------------------------

void TF_Entidade2_Cliente::B_ADICIONA2Click(ui::Component*) {
  if (!B_ADICIONA2->Enabled()) return;
  if (!GravaAntesDoFilho()) return;
  // A new owner replaces no stored share, so nothing may be subtracted from the total.
  old_percentual = 0;
  try {
    F_Proprietario->NovoRegistro(Q_Entidade2_Proprietario);
  } catch (const std::exception&) {
    // The dialog has shown its failure.
  }
  // A client with a registration type: its credit requests and documents are read again.
  if (!C("ID_TIPO_CADASTRO").IsNull())
    for (db::Query* q : {&Q_Limite, &Q_Documentacao}) {
      q->Close();
      q->ParamByName("CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
      q->Open();
    }
}

void TF_Entidade2_Cliente::B_MODIFICA2Click(ui::Component*) {
  if (!B_MODIFICA2->Enabled() || Q_Entidade2_Proprietario.IsEmpty()) return;
  // The database total still contains this owner's old share, so it is kept here for
  // Q_Entidade2_ProprietarioBeforePost to subtract, and set back to 0 once the dialog is done.
  old_percentual = Q_Entidade2_Proprietario.FieldByName("PERCENTUAL").AsFloat();
  F_Proprietario->percentual = old_percentual;
  try {
    F_Proprietario->AlteraRegistro(Q_Entidade2_Proprietario);
  } catch (const std::exception&) {
  }
  old_percentual = 0;
}

void TF_Entidade2_Cliente::B_EXCLUI2Click(ui::Component*) {
  if (!B_EXCLUI2->Enabled() || Q_Entidade2_Proprietario.IsEmpty()) return;
  try {
    F_Proprietario->ExcluiRegistro(Q_Entidade2_Proprietario);
  } catch (const std::exception&) {
  }
}

void TF_Entidade2_Cliente::Q_Entidade2_ProprietarioBeforePost(db::DataSet& ds) {
  // The checks commit nothing: the owner row stays inside its dialog's transaction.
  if (LeConfiguracao("validar_cnpj_cpf").AsInteger() == 1) {
    const std::string doc = Digitos(ds.FieldByName("CPF").AsString());
    // The number of digits decides the kind of document: 11 is checked as a CPF and 14 as a CNPJ.
    // Anything shorter than 11, an empty field included, is reported as an invalid CPF.
    if (doc.size() == 11) {
      if (!CpfValido(doc)) throw std::runtime_error("CPF inválido !");
    } else if (doc.size() == 14) {
      if (!CnpjValido(doc)) throw std::runtime_error("CNPJ inválido !");
    } else if (doc.size() < 11) {
      throw std::runtime_error("CPF inválido !");
    } else {
      // 12, 13 and 15 or more digits are no CNPJ.
      throw std::runtime_error("CNPJ inválido !");
    }
  }
  // The rules from here on (own document, total share, partner in other clients) apply only with
  // limit approval switched on.
  if (LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsInteger() != 1) return;
  // A client cannot be its own owner. Only digits are compared, so different formatting does not
  // hide a match.
  if (Digitos(ds.FieldByName("CPF").AsString()) == Digitos(Entidade().FieldByName("CPF_CNPJ").AsString()))
    throw std::runtime_error("CPF/CNPJ Inválido !");
  db::Connection& s = DataModule_Library->Database1.Session();
  const bool novo = ds.State() == db::DataSetState::Insert;
  // Sums the stored shares, takes out the old value of an edited row and adds the new one. With 60
  // and 30 stored, changing 30 to 40 gives 90 - 30 + 40 = 100, which is accepted.
  double total = s.QueryValue("SELECT NVL(SUM(PERCENTUAL), 0) FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :C",
                              {{"C", C("CODIGO_CLIENTE").Value()}})
                     .AsFloat();
  if (!novo) total -= old_percentual;
  total += ds.FieldByName("PERCENTUAL").AsFloat();
  // Rounded to two decimals so that shares such as 33.33, 33.33 and 33.34 compare as exactly 100
  // and are not refused for a tiny binary remainder. Less than 100 only warns, as more owners may
  // follow; more than 100 stops the post.
  total = std::round(total * 100) / 100;
  if (total < 100)
    ui::MessageDlg("Percentual sobre participação não Excedeu 100%", ui::mtWarning, ui::mbOK);
  else if (total > 100)
    throw std::runtime_error("Percentual sobre participação Excede 100%");
  // The other clients with an owner of this document: the question says the owner is "also" a
  // partner of them, which the client being edited is not.
  auto q = s.Prepare("SELECT DISTINCT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE CPF = :CPF"
                     " AND CODIGO_CLIENTE <> :C ORDER BY CODIGO_CLIENTE");
  q.Bind("CPF", ds.FieldByName("CPF").Value());
  q.Bind("C", C("CODIGO_CLIENTE").Value());
  std::string codigos;
  while (q.Step()) codigos += (codigos.empty() ? "" : ", ") + q.Column(0).AsString();
  // With no other client there is no question. Any answer but yes aborts the post, and the owner
  // is not stored.
  if (!codigos.empty() &&
      GetApplication()->MessageBox("O sócio " + ds.FieldByName("NOME").AsString() +
                                       " é também sócio do(s) seguinte(s) cliente(s): " + codigos + "." +
                                       " Deseja continuar o Cadastramento do mesmo?",
                                   "Mensagem", ui::MB_YESNO | ui::MB_ICONINFORMATION) != ui::IDYES)
    ui::Abort();
}

void TF_Entidade2_Cliente::SpeedButton20Click(ui::Component*) {
  if (qryCliente.IsEmpty() && !ClienteEditando()) return;
  // Attachments need a stored client, so pending changes are saved first and a refused save keeps
  // the dialog closed.
  if (!GravaAntesDoFilho()) return;
  auto* f = ui::Form::Create<TF_Entidade2_Cliente_Anexo>(GetApplication());
  Libera libera{f};
  f->ShowModal();
}

// --- addresses ---------------------------------------------------------------------------------

void TF_Entidade2_Cliente::HabilitaEnderecoCobranca(bool habilitar) {
  for (ui::DBEdit* e : {dbeEndereco, dbeBairro}) {
    e->SetEnabled(habilitar);
    e->SetColor(habilitar ? QColor(Qt::white) : ui::ReadOnlyColor());
  }
  // City and state are not typed in either mode; they come from the postal code.
  dbeCidade->SetEnabled(false);
  dbeUF->SetEnabled(false);
}

// Foreign clients pass without a check. A blank code is refused without a message, while an
// unknown one is named to the user, so a caller has to lead the user to the field itself, as
// B_GravaClick does.
bool TF_Entidade2_Cliente::ValidaCEPCobranca(const std::string& cep) {
  if (C("TIPO_PESSOA").AsString() == "E") return true;
  if (Vazio(cep)) return false;
  const db::Value n = DataModule_Library->Database1.Session().QueryValue(
      "SELECT COUNT(*) FROM TALVO_FIN.CEP WHERE CEP = :CEP", {{"CEP", db::Value(cep)}});
  if (n.AsInteger() > 0) return true;
  ui::MessageDlg("O CEP " + cep + " não está cadastrado.", ui::mtInformation, ui::mbOK);
  return false;
}

void TF_Entidade2_Cliente::AplicaCep(const TDadosCEP& d) {
  C("ENDERECO_COBRANCA").SetAsString(d.Endereco);
  C("BAIRRO_COBRANCA").SetAsString(d.Bairro);
  C("CIDADE_COBRANCA").SetAsString(d.Municipio);
  C("UF_COBRANCA").SetAsString(d.UF);
  // What the service supplied is locked and what it left blank is opened for typing. A code that
  // covers a whole town brings no street, so the street edit turns white and editable while the
  // city is filled.
  dbeEndereco->SetEnabled(d.Endereco.empty());
  dbeEndereco->SetColor(d.Endereco.empty() ? QColor(Qt::white) : ui::ReadOnlyColor());
  dbeBairro->SetEnabled(d.Bairro.empty());
  dbeBairro->SetColor(d.Bairro.empty() ? QColor(Qt::white) : ui::ReadOnlyColor());
  Foca(DBENUMERO);
}

void TF_Entidade2_Cliente::dbeCEPExit(ui::Component*) {
  if (!ClienteEditando()) return;
  const std::string cep = C("CEP_COBRANCA").AsString();
  if (Config("UTILIZA_WEBSERVICE_CEP") != 1) {
    HabilitaEnderecoCobranca(true);
    // The street is looked up only if it is still blank, so an address the user typed is not
    // overwritten when the field is left again.
    if (!Vazio(cep) && ValidaCEPCobranca(cep) && ClienteEditando() && Vazio(C("ENDERECO_COBRANCA").AsString()))
      C("ENDERECO_COBRANCA").SetValue(BuscaCampo("TALVO_FIN.CEP", "Logradouro", "CEP", db::Value(cep)));
    auto q = DataModule_Library->Database1.Session().Prepare(
        "SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C"
        " WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP");
    q.Bind("CEP", db::Value(cep));
    const bool achou = q.Step();
    // A code that was not found empties city and state only when limit approval is on; otherwise
    // the former values stay.
    if (achou || LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsInteger() == 1) {
      C("CIDADE_COBRANCA").SetAsString(achou ? q.Column(0).AsString() : std::string());
      C("UF_COBRANCA").SetAsString(achou ? q.Column(1).AsString() : std::string());
    }
    if (!Vazio(cep) && DataModule_Library->Database1.Session()
                               .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CIDADE C, TALVO_FIN.CEP CEP"
                                           " WHERE C.CODIGO = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP",
                                           {{"CEP", db::Value(cep)}})
                               .AsInteger() == 0)
      ui::MessageDlg("CEP Inválido!!", ui::mtWarning, ui::mbOK);
    return;
  }
  if (!cep_) {
    FuncaoNaoDisponivel("Consulta de CEP");
    return;
  }
  const int r = cep_->Consulta(cep);
  // -1 stands for a code that was not found, which is acceptable for a foreign client, and any
  // other non-zero result is treated as a communication failure. Both messages end in an abort, so
  // the address is applied only on 0.
  if (r == -1) {
    if (C("TIPO_PESSOA").AsString() == "E") return;
    ui::MessageDlg("CEP não encontrado!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (r != 0) {
    ui::MessageDlg("Falha na Comunicação!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  AplicaCep(cep_->Dados);
}

void TF_Entidade2_Cliente::sbPesquisaCEPClick(ui::Component*) {
  Foca(dbeCEP);
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(
      "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\""
      "  FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
      1, 3, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  EditaCliente();
  C("CEP_COBRANCA").SetValue(v);
  // The chosen code is treated as if it had been typed and left, which fills street, city and
  // state.
  dbeCEPExit(dbeCEP);
}

void TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick(ui::Component* sender) {
  if (!btnPesquisaCEPCobranca->Enabled()) return;
  if (Config("UTILIZA_WEBSERVICE_CEP") != 1) {
    sbPesquisaCEPClick(sender);
    return;
  }
  if (!cep_) {
    FuncaoNaoDisponivel("Consulta de CEP");
    return;
  }
  const int r = cep_->Pesquisa();
  // Returns before the row is put into edit, so this result leaves the client untouched. The later
  // results edit the row first and differ in the message they show.
  if (r == -2) return;
  EditaCliente();
  if (r == -1) {
    if (C("TIPO_PESSOA").AsString() != "E") ui::MessageDlg("CEP não encontrado!", ui::mtWarning, ui::mbOK);
    Foca(dbeCEP);
    return;
  }
  if (r != 0) {
    ui::MessageDlg("Falha na Comunicação!", ui::mtError, ui::mbOK);
    Foca(dbeCEP);
    return;
  }
  // Here the service also chose the code, so it is written along with the address; dbeCEPExit
  // already has it in the row.
  C("CEP_COBRANCA").SetAsString(cep_->Dados.CEP);
  AplicaCep(cep_->Dados);
}

bool TF_Entidade2_Cliente::TeclaCoordenadaAceita(const std::string& texto, char16_t key) {
  if (key == 3 || key == 24) return true;  // Ctrl+C, Ctrl+X
  // A paste is checked as a whole: only a number may reach the map address.
  if (key == 22) return true;
  // Control keys such as backspace and enter must pass, or the field could not be corrected or
  // left.
  if (key == 8 || key == 13 || key == 15) return true;
  if (key >= u'0' && key <= u'9') return true;
  // A minus is accepted only as the first character and a point only once: after "-20" a point is
  // taken, after "-20.4" a second one is refused. Letters and a typed comma are refused too.
  if (key == u'-') return texto.empty();
  if (key == u'.') return texto.find('.') == std::string::npos;
  return false;
}

std::string TF_Entidade2_Cliente::EnderecoMapa(const std::string& latitude, const std::string& longitude) {
  // An installation can name its own map server; an empty setting falls back to the public one.
  // Trailing slashes are removed below, so the path that follows is separated by exactly one.
  std::string base = sys::DeploymentSetting("maps_url");
  if (base.empty()) base = "https://www.google.com";
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/maps/search/?api=1&query=" + latitude + "," + longitude;
}

void TF_Entidade2_Cliente::CoordenadaKeyPress(ui::Component* sender, char16_t& key) {
  auto* e = dynamic_cast<ui::DBEdit*>(sender);
  if (e && !TeclaCoordenadaAceita(e->Text(), key)) key = 0;
}

void TF_Entidade2_Cliente::AbreMapa(const std::string& latitude, const std::string& longitude) {
  const std::string lat = Trim(latitude), lon = Trim(longitude);
  // Both coordinates are needed; one alone would not mark a place.
  if (lat.empty() || lon.empty()) {
    ui::MessageDlg("Atenção! Os campos Latitude e Longitude precisam estar informados para que seja possível Visualizar a "
                   "Localização no Mapa.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  // Whatever reached the fields (a paste included) must be a number before it goes into the address.
  double nLat = 0, nLon = 0;
  if (!db::TryStrToFloat(lat, nLat) || !db::TryStrToFloat(lon, nLon)) {
    ui::MessageDlg("Atenção! Latitude e Longitude devem ser números (ex.: -20.4697 e -54.6201).", ui::mtWarning, ui::mbOK);
    return;
  }
  // The address takes the point as decimal mark, whichever the clerk typed.
  auto ponto = [](std::string t) {
    // A comma already separates latitude from longitude in the address, so a decimal comma would
    // split one number in two: "-20,4697" becomes "-20.4697".
    for (char& ch : t)
      if (ch == ',') ch = '.';
    return t;
  };
  AbreNoShell()(EnderecoMapa(ponto(lat), ponto(lon)));
}

void TF_Entidade2_Cliente::btnMapsCobrancaClick(ui::Component*) {
  // Reads the text in the edits, so coordinates can be tried on the map before the client is
  // saved. The delivery place version reads the selected row instead.
  AbreMapa(dbeLatitudeCobranca->Text(), dbeLongitudeCobranca->Text());
}

void TF_Entidade2_Cliente::btnMapsPrincipalClick(ui::Component*) { AbreMapa(dbeLatitude->Text(), dbeLongitude->Text()); }

void TF_Entidade2_Cliente::btnMapsLocalEntregaClick(ui::Component*) {
  if (!qryLocalEntrega.Active() || qryLocalEntrega.IsEmpty()) return;
  AbreMapa(qryLocalEntrega.FieldByName("LATITUDE").AsString(), qryLocalEntrega.FieldByName("LONGITUDE").AsString());
}

// Serves both adding and modifying; the sender tells them apart, and sbEditLocalEntregaClick
// passes its own button to ask for a modification.
void TF_Entidade2_Cliente::sbInsLocalEntregaClick(ui::Component* sender) {
  auto* botao = dynamic_cast<ui::SpeedButton*>(sender);
  if (botao && !botao->Enabled()) return;
  // Saving the client first reopens its places at the first one: the place chosen is found again,
  // so "Modifica" changes that place and no other.
  const bool altera = sender == sbEditLocalEntrega;
  const db::Value escolhido = altera && qryLocalEntrega.Active() && !qryLocalEntrega.IsEmpty()
                                  ? qryLocalEntrega.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value()
                                  : db::Value();
  if (!GravaAntesDoFilho()) return;
  // If the chosen place is gone after the reload, nothing is opened, since the list would now
  // stand on a different place.
  if (altera && (escolhido.IsNull() || !qryLocalEntrega.Locate("SEQUENCIAL_LOCAL_ENTREGA", escolhido))) return;
  auto* d = ui::Form::Create<TF_Entidade2_Cliente_Local_Entrega>(nullptr);
  Libera libera{d};
  d->Liga(qryLocalEntrega);
  // The entity this client is, as the list's current entity was: the dialog reads no other screen.
  if (Entidade().Active() && !Entidade().IsEmpty())
    d->DefineCidadeEntidade(Entidade().FieldByName("CIDADE").AsString(), Entidade().FieldByName("UF").AsString());
  try {
    if (altera)
      d->AlteraRegistro(qryLocalEntrega);
    else
      d->NovoRegistro(qryLocalEntrega);
  } catch (const std::exception&) {
    // The dialog has shown its failure.
  }
}

void TF_Entidade2_Cliente::sbEditLocalEntregaClick(ui::Component*) {
  if (!sbEditLocalEntrega->Enabled() || qryLocalEntrega.IsEmpty()) return;
  sbInsLocalEntregaClick(sbEditLocalEntrega);
}

void TF_Entidade2_Cliente::sbDelLocalEntregaClick(ui::Component*) {
  if (!sbDelLocalEntrega->Enabled()) return;
  if (!qryLocalEntrega.Active() || qryLocalEntrega.IsEmpty()) {
    GetApplication()->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return;
  }
  auto* d = ui::Form::Create<TF_Entidade2_Cliente_Local_Entrega>(nullptr);
  Libera libera{d};
  d->Liga(qryLocalEntrega);
  try {
    d->ExcluiRegistro(qryLocalEntrega);
  } catch (const std::exception&) {
  }
}

// --- credit --------------------------------------------------------------------------------------

void TF_Entidade2_Cliente::HabilitaBotoesCredito() {
  if (!Q_Limite.Active()) return;
  // The list is ordered newest first, so the first row is the latest request. While it is pending
  // no further one can be added and it can be deleted; once decided, the reverse holds. Modifying
  // needs only some request. Note that the call moves the list back to its first row.
  Q_Limite.First();
  const bool pendente = !Q_Limite.IsEmpty() && Q_Limite.FieldByName("SITUACAO").AsString() == "P";
  b_adiciona_solicitacao->SetEnabled(!pendente);
  b_exclui_solicitacao->SetEnabled(pendente);
  b_modifica_solicitacao->SetEnabled(!Q_Limite.IsEmpty());
  if (!Q_Documentacao.Active()) return;
  // Once a document has a delivery date it can be neither registered again nor deleted; with no
  // document at all both buttons are off.
  const bool entregue = !Q_Documentacao.IsEmpty() && !Q_Documentacao.FieldByName("DATA_ENTREGA").IsNull();
  b_Registrar->SetEnabled(!entregue && !Q_Documentacao.IsEmpty());
  b_Exclui_Documento->SetEnabled(!entregue && !Q_Documentacao.IsEmpty());
}

void TF_Entidade2_Cliente::B_SolicitarCreditoClick(ui::Component*) {
  // The credit-limit request dialog belongs to order entry.
  if (!SolicitaCreditoEntidade()) {
    FuncaoNaoDisponivel("Solicitar Crédito");
    return;
  }
  // The dialog is reached through a registered function, so this form does not depend on order
  // entry being present; the test above covers the case where none is registered.
  SolicitaCreditoEntidade()(C("CODIGO_CLIENTE").AsFloat(), "ES");
}

void TF_Entidade2_Cliente::b_adiciona_solicitacaoClick(ui::Component*) {
  if (!b_adiciona_solicitacao->Enabled()) return;
  if (!GravaAntesDoFilho()) return;
  // GravaAntesDoFilho saves nothing when no edit is open, so the lists are read again here to be
  // sure Q_Limite is open for this client before the new request is added.
  AbreFilhos();
  try {
    F_Solicitacao_->NovoRegistro(Q_Limite);
  } catch (const std::exception&) {
  }
  // Read again whether the dialog succeeded or failed, so the grid shows what is stored and the
  // buttons are judged on that.
  Q_Limite.Close();
  Q_Limite.Open();
  HabilitaBotoesCredito();
}

void TF_Entidade2_Cliente::b_modifica_solicitacaoClick(ui::Component*) {
  if (!b_modifica_solicitacao->Enabled() || Q_Limite.IsEmpty()) return;
  try {
    F_Solicitacao_->AlteraRegistro(Q_Limite);
  } catch (const std::exception&) {
  }
}

void TF_Entidade2_Cliente::b_exclui_solicitacaoClick(ui::Component*) {
  if (!b_exclui_solicitacao->Enabled() || Q_Limite.IsEmpty()) return;
  // The buttons follow the newest request, but the selected row may be an older one that has been
  // decided, so its own state is tested again.
  if (Q_Limite.FieldByName("SITUACAO").AsString() != "P") {
    ui::MessageDlg("Solicitação não está pendente, não pode ser excluída!", ui::mtWarning, ui::mbOK);
    return;
  }
  // A refused delete reaches the clerk (the application's error box) once the list shows what
  // the database still holds.
  try {
    F_Solicitacao_->ExcluiRegistro(Q_Limite);
  } catch (...) {
    Q_Limite.Close();
    Q_Limite.Open();
    HabilitaBotoesCredito();
    throw;
  }
  Q_Limite.Close();
  Q_Limite.Open();
  HabilitaBotoesCredito();
}

void TF_Entidade2_Cliente::b_Adiciona_DocumentoClick(ui::Component*) {
  if (!b_Adiciona_Documento->Enabled()) return;
  if (!GravaAntesDoFilho()) return;
  try {
    F_Documento_->NovoRegistro(Q_Documentacao);
  } catch (const std::exception&) {
  }
  Q_Documentacao.Close();
  Q_Documentacao.Open();
  HabilitaBotoesCredito();
}

void TF_Entidade2_Cliente::b_Exclui_DocumentoClick(ui::Component*) {
  if (!b_Exclui_Documento->Enabled() || Q_Documentacao.IsEmpty()) return;
  // Tested on the row itself as well as through the button, so that a delivered document is not
  // deleted even if the button was still enabled.
  if (!Q_Documentacao.FieldByName("DATA_ENTREGA").IsNull()) {
    ui::MessageDlg("Documentação já foi entregue, não pode ser excluída!", ui::mtWarning, ui::mbOK);
    return;
  }
  try {
    F_Documento_->ExcluiRegistro(Q_Documentacao);
  } catch (...) {
    Q_Documentacao.Close();
    Q_Documentacao.Open();
    HabilitaBotoesCredito();
    throw;
  }
  Q_Documentacao.Close();
  Q_Documentacao.Open();
  HabilitaBotoesCredito();
}

void TF_Entidade2_Cliente::b_RegistrarClick(ui::Component*) {
  if (!b_Registrar->Enabled() || Q_Documentacao.IsEmpty()) return;
  // Records the delivery without opening a dialog. Post keeps the change in the cache,
  // ApplyUpdates writes it and CommitUpdates clears the cache, so the three must stay in this
  // order. The date comes from the server, not from the workstation.
  Q_Documentacao.Edit();
  Q_Documentacao.FieldByName("DATA_ENTREGA").SetAsDateTime(DataHoraServidor());
  Q_Documentacao.FieldByName("USUARIO").SetAsString(UsuarioAtual());
  Q_Documentacao.Post();
  Q_Documentacao.ApplyUpdates();
  Q_Documentacao.CommitUpdates();
  b_Registrar->SetEnabled(false);
  // Reopening shows the stored row and returns the list to its first document, so the buttons are
  // worked out again for that one.
  Q_Documentacao.Close();
  Q_Documentacao.Open();
  HabilitaBotoesCredito();
}
