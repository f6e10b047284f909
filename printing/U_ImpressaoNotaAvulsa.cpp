/*
 * Prints the selected stand-alone invoices by running one header query and composing each of its
 * rows with the layout's own function. The SQL builders turn the layout's flags into statement
 * text, and NotaAvulsa reads the resulting columns by alias, so an alias and its reader change
 * together. NotaAvulsa shares the header query with the run and binds its detail queries to the
 * current row's key, so that query must stay on its row while an invoice is composed. The database
 * writes are handed back as a function and not done while composing.
 */
#include "printing/U_ImpressaoNotaAvulsa.h"

#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_ImpressaoNotaSaida.h"

namespace nota_avulsa {

namespace {

// Ends in a blank with or without a mark, so callers go on directly with the first column or with
// DISTINCT.
std::string Select(const Consultas& c) { return "SELECT " + (c.marcaPrograma.empty() ? "" : c.marcaPrograma + " "); }

// Joins the neighbouring string literals at compile time, so it works only between literals and
// not inside one.
#define NOTA "N.SEQUENCIAL_NOTA_SAIDA"

}  // namespace

// Only the first match changes. A short fragment such as N.SEQUENCIAL_NOTA_SAIDA occurs several
// times in SqlNota, so `de` needs enough text around it to pick out the right place. The statement
// is taken by value, and the caller's own string stays as it was.
std::string Substitui(std::string sql, const std::string& de, const std::string& para) {
  const auto p = sql.find(de);
  if (p == std::string::npos) throw std::logic_error("consulta da nota avulsa sem o trecho: " + de);
  return sql.replace(p, de.size(), para);
}

// Client and order category are inner joins, so an invoice lacking either row drops out of the
// selection, while a missing carrier, client type or rural property only leaves its columns null
// or at their substitutes. Columns switched off by a flag are absent from the result; Texto,
// Valor, Nulo and Data accept that. CODIGO_EMPRESA comes from the invoice itself and remains with
// semEmpresa, which the write-back relies on. An IPI total of 0 from the tax function falls back
// to the amount stored on the invoice.
std::string SqlNota(const Consultas& c) {
  // Outside Brazil (state "EX") the client's state, postal code, registration
  // and phone print empty; an invoice to a rural property prints the
  // property's address, town and producer's registration.
  return Select(c) +
         "N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, N.ESPECIE, N.SERIE, N.DATA_SAIDA, N.DATA_EMISSAO,"
         " N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.OBSERVACAO OBSERVACOES, N.VALOR_FRETE FRETE,"
         " NVL(N.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, N.OBSERVACOES_LIVROS_FISCAIS, N.OBSERVACOES_CORPO,"
         " N.OBSERVACOES_ADICIONAIS, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.SITUACAO,"
         " N.CODIGO_FORNECEDOR, N.DESCONTO, N.PRORROGACAO_VENCIMENTO, N.DESCONTO_VALOR, N.SEQUENCIAL_LANCAMENTO,"
         " N.SEQUENCIAL_ROMANEIO, N.PESO_BRUTO, N.PESO_LIQUIDO, N.CODIGO_EMPRESA,"
         " N.PLACA_VEICULO," + (c.semHoraNemSubstituicao ? "" : " TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,") +
         " DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,"
         " N.OBSERVACOES_CORPO OBSERVACAO_NOTA," + (c.semEmpresa ? "" : " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,") +
         " EN.CODIGO_ENTIDADE || ' - ' || EN.NOME NOME_CLIENTE,"
         " CL.CODIGO_CLIENTE, CL.SEQUENCIAL_MODELO_ROTULO, CL.SEQUENCIAL_REGIAO_VENDA, CL.NOME_FANTAZIA, CL.E_MAIL,"
         " CL.CEP_COBRANCA, CL.CIDADE_COBRANCA, CL.CAIXA_POSTAL, CL.BAIRRO_COBRANCA, CL.UF_COBRANCA, CL.E_MAIL_COBRANCA,"
         " CL.FONE_COBRANCA, CL.FAX_COBRANCA, CL.CAIXA_POSTAL_COBRANCA, CL.TIPO_PESSOA, CL.CGC_MATRIZ,"
         " CL.CODIGO_CONTA_CONTABIL, CL.SUFRAMA, CL.LIMITE_CREDITO, CL.PONTO_REFERENCIA, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.FAX FAX_CLIENTE,"
         " CL.ENDERECO_COBRANCA || ' ' || CL.NUMERO_COBRANCA ENDERECO_COBRANCA,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.ENDERECO || ' ' || EN.NUMERO"
         "      ELSE PRP.ENDERECO || ' ' || PRP.NUMERO END ENDERECO_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.BAIRRO END BAIRRO_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.CIDADE ELSE CI.DESCRICAO END CIDADE_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(EN.UF, 'EX', NULL, EN.UF) ELSE CI.UF END UF_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(EN.UF, 'EX', NULL, EN.CEP) ELSE PRP.CEP END CEP_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(EN.UF, 'EX', NULL, EN.RG_INSCRICAO)"
         "      ELSE PRP.INSCRICAO_PRODUTOR END INSCRICAO_ESTADUAL_CLIENTE,"
         " DECODE(EN.UF, 'EX', NULL, EN.FONE) FONE_CLIENTE,"
         " CASE WHEN (SELECT MAX(K.CALCULO_FATURAMENTO) FROM TALVO.CONFIG_TALVO K) = 'METODO_C'"
         "      THEN DECODE(EN.UF, 'EX', NULL, REPLACE(REPLACE(REPLACE(EN.CPF_CNPJ, '.', ''), '-', ''), '/', ''))"
         "      ELSE DECODE(CL.UF, 'EX', NULL, CL.CGC) END CGC_CLIENTE,"
         " TC.DESCRICAO RAMO_ATIVIDADE, T.SEQUENCIAL_TRANSPORTADORA," +
         (c.transportadoraEmBranco ? " NVL(T.RAZAO_SOCIAL, ' ')" : " NVL(T.RAZAO_SOCIAL, 'O PROPRIO')") +
         " RAZAO_SOCIAL_TRANSPORTADORA,"
         " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA,"
         " T.CIDADE CIDADE_TRANSPORTADORA, T.CEP CEP_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,"
         " T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, T.TELEFONE FONE_TRANSPORTADORA, T.FAX FAX_TRANSPORTADORA,"
         " CP.DESCRICAO DESCRICAO_CATEGORIA,"
         " TALVO_VEN.CODIGO_NATUREZA(" NOTA ") CODIGO_NATUREZA_OPERACAO,"
         " TALVO_VEN.DESCRICAO_NATUREZA(" NOTA ") DESCRICAO_NATUREZA_OPERACAO,"
         " TALVO_FIS.ALIQUOTA_ICMS(" NOTA ") ALIQUOTA_ICMS," +
         (c.baseZeroSemIcms ? " DECODE(TALVO_FIS.VALOR_ICMS(" NOTA "), 0, 0, TALVO_FIS.BASE_ICMS(" NOTA ")) BASE_ICMS,"
                            : " TALVO_FIS.BASE_ICMS(" NOTA ") BASE_ICMS,") +
         " TALVO_FIS.VALOR_ICMS(" NOTA ") IMPOSTO_ICMS," +
         (c.semHoraNemSubstituicao ? std::string()
                                   : std::string(" TALVO_FIS.BASE_ICMS_SUBSTITUICAO(" NOTA ") BASE_ICMS_SUBSTITUICAO,"
                                                 " TALVO_FIS.VALOR_ICMS_SUBSTITUICAO(" NOTA ") ") +
                                         c.ColunaSubstituicao() + ",") +
         " DECODE(TALVO_FIS.VALOR_IPI(" NOTA "), 0, N.VALOR_IPI, TALVO_FIS.VALOR_IPI(" NOTA ")) VALOR_TOTAL_IPI"
         "  FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         + (c.entidadeOpcional ? "  LEFT JOIN" : "  JOIN") + " TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CL.ID_ENTIDADE"
         "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
         + (c.semEmpresa ? "" : "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA") +
         "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE"
         "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
         "  LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PRP ON PRP.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"
         "  LEFT JOIN TALVO_FIN.CEP CE ON CE.CEP = PRP.CEP"
         "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
         "   AND N.ORIGEM = 'M'"
         " ORDER BY N.SEQUENCIAL_NOTA_SAIDA";
}

// Unit '0' blanks the quantity and the unit price but not the total: a line of 3 at 30 with total
// 90 comes out as 0, 0 and 90. The product is a left join, so a line whose code has no product row
// still prints, without classification and with its own unit.
std::string SqlItens(const Consultas& c) {
  return Select(c) +
         "NS.CODIGO_PRODUTO, NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,"
         " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF,"
         " NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA," +
         (c.unidadeDaLinha ? " NS.CODIGO_UNIDADE_MEDIDA" : " NVL(P.CODIGO_UNIDADE_PESO, NS.CODIGO_UNIDADE_MEDIDA)") +
         " CODIGO_UNIDADE_MEDIDA, CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
         " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// The setting 'O' shows the original due date, yet the order follows the current one, because
// ORDER BY names T.DATA_VENCIMENTO and not the alias. MAX makes the setting a single value even if
// its table is empty, and the current date is then used. ESPECIE_TITULO gives no column but still
// filters: a title without a matching species row is left out.
std::string SqlTitulos(const Consultas& c) {
  return Select(c) +
         "DECODE((SELECT MAX(K.IMPRESSAO_VENCIMENTO_FAT) FROM TALVO.CONFIG_TALVO K), 'O',"
         " T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, T.VALOR, T.NUMERO_TITULO"
         "  FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
         "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
         "  JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
         " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";
}

// A note applies when its category is the invoice's, its region that of the client's state and its
// tax situation that of one of the items. Several items can lead to the same note, so DISTINCT
// keeps one of each. The RTRIM test also drops notes of blanks only, since Oracle treats an empty
// string as null.
std::string SqlObservacoesIcms(const Consultas& c) {
  return Select(c) +
         "X.OBSERVACAO FROM (SELECT DISTINCT IG.OBSERVACAO"
         "  FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "  JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
         "  JOIN TALVO_MAT.ITEM_NOTA_SERVICO NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
         "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "  JOIN TALVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
         "  JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota"
         "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
         "   AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
         "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA"
         "   AND RTRIM(IG.OBSERVACAO) IS NOT NULL) X"
         " ORDER BY X.OBSERVACAO";
}

// DISTINCT works on the shortened text: two rows that differ only after the 20th character of
// OBSERVACOES come out as one.
std::string SqlTributacao(const Consultas& c) {
  return Select(c) +
         "DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, SUBSTR(OBSERVACOES, 1, 20) OBSERVACAO"
         "  FROM TALVO_FIS.TRIBUTACAO_SAIDA"
         " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1"
         " ORDER BY CODIGO_NATUREZA_OPERACAO, BASE_CALCULO";
}

// Items without a classification are kept by the left joins and together add one pair of nulls,
// which Ncm turns into "-".
std::string SqlNcm(const Consultas& c) {
  return Select(c) +
         "DISTINCT CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
         " ORDER BY CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM";
}

#undef NOTA

// --- the invoice being composed ----------------------------------------------------------

NotaAvulsa::NotaAvulsa(print::ImpressoraMatricial& r, db::Query& n, const Consultas& c) : rd(r), nota(n), c_(c) {}

// A column the header query does not carry reads the same as a null one, so a layout may ask for a
// column its flags have removed.
std::string NotaAvulsa::Texto(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? c->AsString() : std::string();
}
double NotaAvulsa::Valor(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? c->AsFloat() : 0.0;
}
// Tells a missing amount from a stored 0, which Valor returns alike.
bool NotaAvulsa::Nulo(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return !c || c->IsNull();
}
std::string NotaAvulsa::Data(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? db::FormatDateTime("dd/mm/yyyy", c->AsDateTime()) : std::string();
}

// An invoice with a null SITUACAO reads as empty text and counts as not yet printed.
bool NotaAvulsa::Reimpressao() const { return Texto("SITUACAO") == "I"; }
double NotaAvulsa::Numero() const { return Valor("NOTA_SAIDA"); }
std::string NotaAvulsa::NumeroImpresso() const { return db::FormatFloat("000000", Numero()); }

std::string NotaAvulsa::Documento() const {
  return nota_saida::DocumentoCliente(Texto("TIPO_PESSOA"), Texto("CGC_CLIENTE"));
}
std::string NotaAvulsa::Inscricao() const {
  return Texto("TIPO_PESSOA") == "E" ? std::string("ISENTO") : Texto("INSCRICAO_ESTADUAL_CLIENTE");
}
std::string NotaAvulsa::DescricaoNatureza() const {
  return nota_saida::Copia(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
}
std::string NotaAvulsa::CodigoNatureza() const {
  return nota_saida::CodigoOperacao(Texto("CODIGO_NATUREZA_OPERACAO"));
}

// The number has to be worked out here because the title is renamed only after printing. Invoice
// 1234 turns "98-2" into "1234-2" and "98" into "1234"; GravaNotaImpressa applies the same rule in
// SQL, and the two must change together or paper and database will differ.
std::string NotaAvulsa::NumeroTitulo(const std::string& guardado) const {
  if (Reimpressao()) return guardado;
  const auto traco = guardado.find('-');
  return db::FormatFloat("0", Numero()) + (traco == std::string::npos ? std::string() : guardado.substr(traco));
}

// Companies 2 and 6 print a fixed name, others the one from the company table, but the SIF number
// comes from the table for all of them. Under semEmpresa neither column is selected, so the SIF is
// empty, and so is the name except for those two.
std::string NotaAvulsa::DeclaracaoProducao() const {
  const double empresa = Valor("CODIGO_EMPRESA");
  const std::string nome = empresa == 2   ? "FRIGORIFICO BRISQUETA S/A"
                           : empresa == 6 ? "IND. COM. ALIM. SELVANTE LTDA"
                                          : Texto("RAZAO_SOCIAL_EMPRESA");
  return "MERCADORIA PRODUZIDA POR " + nome + " SIF " + Texto("SIF");
}

// The query is created at first use and its text is set only then; later calls just bind the key
// again and reopen it. The same object is returned each time, so calling Itens again inside a loop
// over Itens would send that loop back to the first row. The reference is good only as long as
// this NotaAvulsa lives.
db::Query& NotaAvulsa::Abre(std::unique_ptr<db::Query>& q, const std::string& sql, const char* parametro) {
  if (!q) {
    q = std::make_unique<db::Query>(nota.GetDatabase());
    q->SQL().SetText(sql);
  }
  q->Close();
  q->ParamByName(parametro).SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q->Open();
  q->First();
  return *q;
}

db::Query& NotaAvulsa::Itens() { return Abre(itens_, SqlItens(c_), "SEQ_NOTA"); }
db::Query& NotaAvulsa::Titulos() { return Abre(titulos_, SqlTitulos(c_), "SEQUENCIAL_NOTA_SAIDA"); }
db::Query& NotaAvulsa::Tributacao() { return Abre(tributacao_, SqlTributacao(c_), "SEQUENCIAL_NOTA_SAIDA"); }

std::vector<std::string> NotaAvulsa::ObservacoesIcms() {
  std::vector<std::string> out;
  for (db::Query& q = Abre(icms_, SqlObservacoesIcms(c_), "sequencial_nota"); !q.Eof(); q.Next())
    out.push_back(q.FieldByName("OBSERVACAO").AsString());
  return out;
}

// A null on either side leaves that side empty and keeps the hyphen: code 5 without an NCM gives
// "5-".
std::vector<std::string> NotaAvulsa::Ncm() {
  std::vector<std::string> out;
  for (db::Query& q = Abre(ncm_, SqlNcm(c_), "SEQ_NOTA"); !q.Eof(); q.Next()) {
    const db::Field& codigo = q.FieldByName("CODIGO_CLASSIFICACAO");
    const db::Field& ncm = q.FieldByName("CLASSIFICACAO_FISCAL");
    out.push_back((codigo.IsNull() ? "" : codigo.AsString()) + "-" + (ncm.IsNull() ? "" : ncm.AsString()));
  }
  return out;
}

// Compares the count the layout has kept in corpo, so it has a meaning only after the body lines
// are counted. With a limit of 20, 20 lines pass and 21 are refused.
void NotaAvulsa::VerificaLimite(int limite) const {
  if (corpo > limite) nota_saida::Recusa("A nota possui mais itens que o permitido!");
}

// --- the run ------------------------------------------------------------------------------

void GravaNotaImpressa(db::Connection& c, double chave, double nota, double empresa) {
  // This is the mark Reimpressao tests: on the next run the invoice is composed again but returns
  // no writes. There is no commit here, so the three updates stand or fall with the caller's
  // transaction.
  c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
                {{"chave", chave}});
  // A title without "-" takes the invoice's number alone.
  c.ExecuteWith(
      "UPDATE TALVO_FIN.TITULO_RECEBER"
      "   SET NUMERO_TITULO = :numero || CASE WHEN TALVO.POS('-', NUMERO_TITULO) > 0"
      "                                  THEN SUBSTR(NUMERO_TITULO, TALVO.POS('-', NUMERO_TITULO)) ELSE '' END"
      " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER"
      "                                       FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
      "                                      WHERE R.SEQUENCIAL_NOTA_SAIDA = :chave)",
      {{"numero", db::FormatFloat("0", nota)}, {"chave", chave}});
  // The sequence follows a printed number forwards only: an older invoice
  // printed late leaves it where it is.
  c.ExecuteWith(
      "UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota"
      " WHERE CODIGO_EMPRESA = :empresa AND (SEQUENCIA_NOTA IS NULL OR SEQUENCIA_NOTA < :nota)",
      {{"nota", nota}, {"empresa", empresa}});
}

// The printer arrives untyped and is cast without a check, so it must be the address of a live
// print::ImpressoraMatricial. The owner argument is not used.
void Imprime(void* /*dono*/, void* impressora, const Layout& l) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  db::Query q(&banco);
  q.SQL().SetText(SqlNota(l.consultas));
  q.Open();
  impressao::Execucao e;
  e.pagina = l.pagina;
  // Called with q on the invoice to compose. What it returns is the write-back for that invoice,
  // to be run later by the frame.
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    // A new object for each invoice starts linha and corpo at 0 and has no detail query left from
    // the one before. It keeps a reference to l.consultas, which lives through the whole run.
    NotaAvulsa n(rd, q, l.consultas);
    l.compoe(n);
    // An empty function tells the frame that a reprint has nothing to write.
    if (n.Reimpressao()) return {};
    // Key, number and company are copied out now and captured by value, because the write runs
    // once the job went out, when n is gone and q may stand on another row.
    const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    const double numero = n.Numero();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    return [chave, numero, empresa](db::Connection& c) { GravaNotaImpressa(c, chave, numero, empresa); };
  });
  q.Close();
}

}  // namespace nota_avulsa
