/*
 * Selects the fuelling orders of the trips behind a set of CT-e, lays them out with an embedded
 * JSON model and prints or previews them. The selection travels through scratch key 5:
 * ImprimeAbastecimentoViagem fills it and the query inside the RelatorioAbastecimento constructor
 * reads it, so the key has to be complete before the report object is built. The constructor
 * copies each row and its computed texts into a table in memory, matching values to columns by
 * position. previewAbastecimentoViagem adapts the document manager's frame to the callbacks the
 * run works with.
 */
#include "edoc/U_eDocAbastecimento.h"

#include <exception>

#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/report/FonteConsulta.h"
#include "platform/report/Formato.h"
#include "platform/ui/Messages.h"

namespace abastecimento {

namespace {

// The column aliases are looked up by name in the constructor and in kModelo, so a rename has to
// be made in all three places. EMP joins only when the issuer's entity is missing, so a blank
// field of an existing entity stays blank, while the supplier falls back field by field from FE to
// F. The IN over trips gives an order once even when several selected CT-e share its trip, and MIN
// picks one driver so that a trip with two does not double its orders. A CT-e without a category
// counts as not manual.
const char* const kSql = R"SQL(
SELECT A.CODIGO_ORDEM_ABASTECIMENTO, A.ID_CTE_VIAGEM, NVL(A.COMPLETAR_TANQUE, 0) COMPLETAR_TANQUE, A.QUANTIDADE,
       NVL(EM.NOME, EMP.RAZAO_SOCIAL) EMITENTE_NOME, NVL(EM.CPF_CNPJ, EMP.CNPJ) EMITENTE_CNPJ,
       NVL(EM.RG_INSCRICAO, EMP.INSCRICAO_ESTADUAL) EMITENTE_INSCRICAO,
       NVL(EM.ENDERECO, EMP.ENDERECO) EMITENTE_ENDERECO, NVL(EM.NUMERO, EMP.NUMERO) EMITENTE_NUMERO,
       NVL(EM.BAIRRO, EMP.BAIRRO) EMITENTE_BAIRRO, NVL(EM.CIDADE, EMP.CIDADE) EMITENTE_CIDADE,
       NVL(EM.UF, EMP.UF) EMITENTE_UF, NVL(EM.FONE, EMP.TELEFONE) EMITENTE_FONE,
       NVL(FE.NOME, F.RAZAO_SOCIAL) FORNECEDOR_NOME, NVL(FE.CIDADE, F.CIDADE) FORNECEDOR_CIDADE,
       NVL(FE.UF, F.UF) FORNECEDOR_UF,
       Q.NUMERO_PLACA PLACA, MAT.DESCRICAO COMBUSTIVEL,
       M.NOME MOTORISTA_NOME, M.CPF MOTORISTA_CPF, G.NOME GERENTE_NOME
  FROM TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO A
  JOIN TALVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM
  LEFT JOIN TALVO_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = V.ID_EMITENTE
  -- a trip without its issuer's entity: the company's own data
  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND EM.ID_ENTIDADE IS NULL
  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
  LEFT JOIN TALVO_VEN.ENTIDADE FE ON FE.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN TALVO_FRO.EQUIPAMENTO Q ON Q.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO
  LEFT JOIN TALVO_MAT.MATERIAL MAT ON MAT.CODIGO_MATERIAL = Q.CODIGO_MATERIAL_COMBUSTIVEL
  LEFT JOIN TALVO_FIS.CTE_VIAGEM_MOTORISTA M ON M.ID_CTE_VIAGEM_MOTORISTA =
       (SELECT MIN(M2.ID_CTE_VIAGEM_MOTORISTA) FROM TALVO_FIS.CTE_VIAGEM_MOTORISTA M2
         WHERE M2.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM)
  LEFT JOIN TALVO_VEN.ENTIDADE G ON G.ID_ENTIDADE = A.ID_ENTIDADE_GERENTE
 WHERE A.ID_CTE_VIAGEM IN (
         SELECT VP.ID_CTE_VIAGEM
           FROM TALVO_FIS.CTE C
           JOIN TALVO_FIS.CTE_VIAGEM_PEDIDO VP
             ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO OR VP.ID_CTE = C.ID_CTE
           LEFT JOIN TALVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
          WHERE C.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 5)
            AND NVL(CAT.DOCUMENTO_MANUAL, 0) = 0)
   AND A.DATA_CANCELAMENTO IS NULL AND A.USUARIO_CANCELAMENTO IS NULL
   AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL
 ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO
)SQL";

// One order per half page; the cut line at its foot.
const char* const kModelo = R"JSON({
  "titulo": "ppRViagemAbastecimento", "dados": "ordens", "imprimeSeVazio": false,
  "fonte": {"familia": "Arial", "tamanho": 9},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
  "bandas": {"detalhe": {"altura": 140, "elementos": [
    {"tipo": "retangulo", "x": 0, "y": 0, "largura": 190, "altura": 128, "espessura": 0.5},
    {"tipo": "imagem", "x": 2, "y": 2, "largura": 34, "altura": 20, "imagem": "logotipo"},
    {"tipo": "campo", "x": 40, "y": 2, "largura": 148, "altura": 6, "campo": "EMITENTE_NOME",
     "fonte": {"familia": "Arial", "tamanho": 12, "negrito": true}},
    {"tipo": "campo", "x": 40, "y": 9, "largura": 148, "altura": 4.5, "campo": "P_CNPJ_INSCRICAO_EMITENTE"},
    {"tipo": "campo", "x": 40, "y": 13.5, "largura": 148, "altura": 4.5, "campo": "P_ENDERECO_EMITENTE"},
    {"tipo": "campo", "x": 40, "y": 18, "largura": 148, "altura": 4.5, "campo": "P_FONE_EMITENTE"},
    {"tipo": "linha", "x": 0, "y": 24, "largura": 190, "altura": 0},
    {"tipo": "texto", "x": 0, "y": 27, "largura": 150, "altura": 8, "texto": "ORDEM DE ABASTECIMENTO",
     "alinhamento": "centro", "fonte": {"familia": "Arial", "tamanho": 15, "negrito": true}},
    {"tipo": "texto", "x": 150, "y": 28, "largura": 12, "altura": 6, "texto": "Nº",
     "fonte": {"familia": "Arial", "tamanho": 11, "negrito": true}},
    {"tipo": "campo", "x": 160, "y": 28, "largura": 28, "altura": 6, "campo": "CODIGO_ORDEM_ABASTECIMENTO",
     "formato": "000000", "fonte": {"familia": "Arial", "tamanho": 11, "negrito": true}},
    {"tipo": "texto", "x": 4, "y": 40, "largura": 30, "altura": 5, "texto": "Posto:",
     "fonte": {"familia": "Arial", "tamanho": 9, "negrito": true}},
    {"tipo": "campo", "x": 34, "y": 40, "largura": 100, "altura": 5, "campo": "FORNECEDOR_NOME"},
    {"tipo": "campo", "x": 136, "y": 40, "largura": 52, "altura": 5, "campo": "CIDADE_UF_FORNECEDOR"},
    {"tipo": "texto", "x": 4, "y": 48, "largura": 30, "altura": 5, "texto": "Placa:",
     "fonte": {"familia": "Arial", "tamanho": 9, "negrito": true}},
    {"tipo": "campo", "x": 34, "y": 48, "largura": 40, "altura": 5, "campo": "PLACA"},
    {"tipo": "texto", "x": 80, "y": 48, "largura": 20, "altura": 5, "texto": "Viagem:",
     "fonte": {"familia": "Arial", "tamanho": 9, "negrito": true}},
    {"tipo": "campo", "x": 100, "y": 48, "largura": 40, "altura": 5, "campo": "ID_CTE_VIAGEM", "formato": "0"},
    {"tipo": "campo", "x": 4, "y": 56, "largura": 120, "altura": 5, "campo": "DESC_NOME_MOTORISTA"},
    {"tipo": "campo", "x": 130, "y": 56, "largura": 58, "altura": 5, "campo": "DESC_CPF_MOTORISTA"},
    {"tipo": "retangulo", "x": 4, "y": 65, "largura": 182, "altura": 20, "espessura": 0.3},
    {"tipo": "texto", "x": 6, "y": 66, "largura": 60, "altura": 5, "texto": "Quantidade",
     "fonte": {"familia": "Arial", "tamanho": 8}},
    {"tipo": "campo", "x": 6, "y": 72, "largura": 100, "altura": 9, "campo": "QUANTIDADE_DESC",
     "fonte": {"familia": "Arial", "tamanho": 16, "negrito": true}},
    {"tipo": "texto", "x": 110, "y": 66, "largura": 60, "altura": 5, "texto": "Combustível",
     "fonte": {"familia": "Arial", "tamanho": 8}},
    {"tipo": "campo", "x": 110, "y": 72, "largura": 74, "altura": 9, "campo": "COMBUSTIVEL",
     "fonte": {"familia": "Arial", "tamanho": 13, "negrito": true}},
    {"tipo": "texto", "x": 4, "y": 92, "largura": 30, "altura": 5, "texto": "Gerente:",
     "fonte": {"familia": "Arial", "tamanho": 9, "negrito": true}},
    {"tipo": "campo", "x": 34, "y": 92, "largura": 100, "altura": 5, "campo": "GERENTE_NOME"},
    {"tipo": "texto", "x": 136, "y": 92, "largura": 16, "altura": 5, "texto": "Data:",
     "fonte": {"familia": "Arial", "tamanho": 9, "negrito": true}},
    {"tipo": "campo", "x": 150, "y": 92, "largura": 38, "altura": 5, "campo": "DATA", "formato": "dd/mm/yyyy hh:nn"},
    {"tipo": "linha", "x": 10, "y": 116, "largura": 75, "altura": 0},
    {"tipo": "texto", "x": 10, "y": 117, "largura": 75, "altura": 5, "texto": "Gerente", "alinhamento": "centro"},
    {"tipo": "linha", "x": 105, "y": 116, "largura": 75, "altura": 0},
    {"tipo": "texto", "x": 105, "y": 117, "largura": 75, "altura": 5, "texto": "Motorista", "alinhamento": "centro"},
    {"tipo": "campo", "x": 0, "y": 133, "largura": 190, "altura": 4, "campo": "LINHA_DIVISORIA",
     "alinhamento": "centro", "fonte": {"familia": "Arial", "tamanho": 8}}
  ]}}
})JSON";

// A null column becomes an empty text, so the lines built below can be joined without testing each
// part.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Formats a CPF or a CNPJ, whichever the number of digits suggests. Punctuation is dropped first,
// so "123.456.789-09" leaves 11 digits and goes to FormataCpf, while "12.345.678/0001-95" leaves
// 14 and goes to FormataCnpj.
std::string Cnpj(std::string d) {
  std::string digitos;
  for (char c : d)
    if (c >= '0' && c <= '9') digitos += c;
  // A null column or a text without digits ends here, so its label is printed with nothing after
  // it.
  if (digitos.empty()) return {};
  return digitos.size() <= 11 ? FormataCpf(digitos) : FormataCnpj(digitos);
}

// The number of the report's image among the screen's logos.
constexpr int kImagemAbastecimento = 1;

// The cut line between the two orders of a page.
const char* const kDivisoria =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";

}  // namespace

const char* SqlAbastecimentoViagem() { return kSql; }
std::string ModeloAbastecimentoViagem() { return kModelo; }

// The model is parsed first, then the query is read to its end into linhas_, and only then are the
// table and the logo given to the report. The rows stay in a member because the report works on
// them after the constructor has returned.
RelatorioAbastecimento::RelatorioAbastecimento(db::Connection& c, const std::function<const QImage*()>& logo)
    : Relatorio(report::Modelo::DeJson(kModelo)) {
  using report::TipoCampo;
  report::FonteConsulta q(c, kSql);
  std::vector<report::CampoFonte> campos;
  // The query's own columns come first, in select order. The two codes are declared as integers
  // because the model prints them with numeric masks; the others go in as text, QUANTIDADE
  // included, since the page shows QUANTIDADE_DESC instead.
  for (const report::CampoFonte& f : q.Campos())
    campos.push_back({f.nome, f.nome == "CODIGO_ORDEM_ABASTECIMENTO" || f.nome == "ID_CTE_VIAGEM" ? TipoCampo::Inteiro
                                                                                                : TipoCampo::Texto});
  // These nine computed columns have to keep the order in which the row loop pushes their values;
  // a new one needs its push at the same position there.
  for (const char* e : {"QUANTIDADE_DESC", "P_CNPJ_INSCRICAO_EMITENTE", "P_ENDERECO_EMITENTE", "P_FONE_EMITENTE",
                        "CIDADE_UF_FORNECEDOR", "DESC_CPF_MOTORISTA", "DESC_NOME_MOTORISTA", "PAG_PAR_IMPAR",
                        "LINHA_DIVISORIA"})
    campos.push_back({e});
  // Declared last because the loop pushes the time last.
  campos.push_back({"DATA", TipoCampo::DataHora});
  linhas_ = std::make_unique<report::TabelaMemoria>(campos);
  // Reads a column of the current row by name, so it is valid only after Proxima and only for
  // aliases that kSql selects.
  auto col = [&](const char* n) { return q.Valor(static_cast<size_t>(q.IndiceDe(n))); };
  // Taken once before the loop, so all orders of a run carry the same date and time.
  const double agora = db::NowLocal();
  int ordem = 0;
  while (q.Proxima()) {
    std::vector<db::Value> l;
    // The raw values go first, which keeps them under the columns copied from q.Campos().
    for (size_t i = 0; i < q.Campos().size(); ++i) l.push_back(q.Valor(i));
    // The query turns a null flag into 0, so only an explicit 1 means a fill-up.
    const bool completa = col("COMPLETAR_TANQUE").AsInteger() == 1;
    // A fill-up hides the quantity, whatever it holds. Otherwise a null quantity counts as 0, and
    // the mask allows up to three decimals before " LITROS".
    l.push_back(completa ? std::string("COMPLETAR O TANQUE")
                         : report::FormataNumero(col("QUANTIDADE").IsNull() ? 0 : col("QUANTIDADE").AsFloat(),
                                                 "#,##0.###", {}) +
                               " LITROS");
    std::string ie = Texto(col("EMITENTE_INSCRICAO"));
    l.push_back("CNPJ: " + Cnpj(Texto(col("EMITENTE_CNPJ"))) + " " + "Insc. Estadual: " + ie);
    std::string endereco = Texto(col("EMITENTE_ENDERECO"));
    // The street number brings its own comma, so a missing one leaves no gap: "RUA A", 10,
    // "CENTRO", "SANTOS", "SP" gives "RUA A, 10, CENTRO, SANTOS - SP.", and without the number
    // "RUA A, CENTRO, SANTOS - SP.".
    if (!Texto(col("EMITENTE_NUMERO")).empty()) endereco += ", " + Texto(col("EMITENTE_NUMERO"));
    endereco += ", " + Texto(col("EMITENTE_BAIRRO")) + ", " + Texto(col("EMITENTE_CIDADE")) + " - " +
                Texto(col("EMITENTE_UF")) + ".";
    l.push_back(endereco);
    l.push_back("Fone: " + Texto(col("EMITENTE_FONE")));
    l.push_back(Texto(col("FORNECEDOR_CIDADE")) + " - " + Texto(col("FORNECEDOR_UF")));
    l.push_back("CPF: " + Cnpj(Texto(col("MOTORISTA_CPF"))));
    l.push_back("Motorista: " + Texto(col("MOTORISTA_NOME")));
    // Counts the orders from one: the first gives 1, the second 0, the third 1 again. The value
    // fills PAG_PAR_IMPAR and also decides the cut line.
    const int parImpar = ++ordem % 2;
    l.push_back(std::to_string(parImpar));
    // the divider shows under the first, third, fifth order ...
    l.push_back(parImpar == 1 ? std::string(kDivisoria) : std::string());
    l.push_back(agora);
    // The row may be moved away because the next pass starts a new vector.
    linhas_->Adiciona(std::move(l));
  }
  // The name has to equal "dados" in kModelo. It is given after the loop, when the table is
  // complete.
  Relatorio.dados.Tabela("ordens", *linhas_);
  // The company logo; one that cannot be read is left out.
  if (logo) {
    // A callback that returns null leaves the logo out; there is no second try through
    // LogotipoEmpresa, which serves callers without a callback.
    if (const QImage* l = logo()) Relatorio.dados.Imagem("logotipo", *l);
  } else if (auto l = LogotipoEmpresa()) {
    Relatorio.dados.Imagem("logotipo", *l);
  }
}

// Fills the scratch key, builds the report from it, then prints at once or opens the preview. An
// empty selection is not stopped early: it inserts no ids, finds no orders and ends in the message
// about missing data.
void ImprimeAbastecimentoViagem(const TelaAbastecimento& tela, bool imprimir) {
  // Ids left by an earlier run would bring their own orders into this one.
  LimpaClausulaIn(5);
  try {
    // selecao is called inside the try because walking the screen's dataset can throw. A callback
    // that was not set lands in the same handler, since calling an empty std::function throws a
    // std::exception.
    for (double id : tela.selecao()) InsereClausulaIn(5, TVariant::Float(id));
  } catch (const std::exception& e) {
    // nothing prints over a selection that could not be taken whole
    LimpaClausulaIn(5);
    ui::MessageDlg(std::string("Não foi possível selecionar os CT-e para a impressão: ") + e.what(), ui::mtError,
                   ui::mbOK);
    return;
  }
  RelatorioAbastecimento rel(DataModule_Library->Database1.Session(), tela.logo);
  // The model prints nothing for an empty table, so the clerk is told here instead.
  if (rel.QteOrdens() == 0) {
    ui::MessageDlg("Não foi Encontrado Dados para a Impressão!", ui::mtWarning, ui::mbOK);
    return;
  }
  // Direct printing opens no window, so the screen's buttons are left as they are.
  if (imprimir) {
    rel.Relatorio.Imprime();
    return;
  }
  if (tela.habilitaBotoes) tela.habilitaBotoes(false);
  // Turns the buttons on again when the function is left, also when creating or running the
  // preview throws.
  struct Liga {
    const TelaAbastecimento& t;
    ~Liga() {
      if (t.habilitaBotoes) t.habilitaBotoes(true);
    }
  } liga{tela};
  auto* preview = ui::Form::Create<TF_Preview>(tela.dono);
  // Declared after liga and therefore destroyed before it: the preview is freed first, then the
  // buttons come back. The report was declared earlier than both, so it outlives the window that
  // shows it.
  struct Libera {
    ui::Form* p;
    ~Libera() { ui::Free(p); }
  } libera{preview};
  preview->Execute(rel.Relatorio);
}

// The callbacks hold the frame by reference, which is enough because t lives no longer than this
// call.
void previewAbastecimentoViagem(TF_eDoc_Frame& f, bool imprimir) {
  TelaAbastecimento t;
  t.dono = &f;
  t.selecao = [&f] {
    std::vector<double> ids;
    // Walks the selection's own cursor from the first row and leaves it at the end.
    db::Query& q = *f.selecionarCTe();
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ID_CTE").AsFloat());
    return ids;
  };
  t.habilitaBotoes = [&f](bool h) { f.HabilitaBotoes(h, false); };
  // the report's image (ppImage1) loaded once for the screen
  t.logo = [&f] { return f.logosConferencia.LogoDaImagem(kImagemAbastecimento); };
  ImprimeAbastecimentoViagem(t, imprimir);
}

}  // namespace abastecimento
