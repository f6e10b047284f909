// The Ostreva form. The page is the form's own design (72 x 170, six lines an
// inch, 20 cpi) whatever an earlier layout left on the printer. With
// `controla_formulario` 0 each invoice takes the company's next number under
// the sequence lock; otherwise the numbers follow on from the entered one. An
// invoice printed before shows its stored number and is not written back;
// the others are written back with Q_Atualiza_NotaC (number, the category's
// series and species, order print date, renamed titles, the company's
// sequence) once the job went out. The session's current company gives the
// parameters. The form's body runs from line 28 down to the totals: an invoice
// whose items, discount subtotal and notes would reach them (more than 13
// items, or fewer with a subtotal and notes that do not fit) is refused before
// anything of it is printed. The discount subtotal and the notes move down by
// the body's size and never start on a line an item took.
#include "printing/U_ImpressaoNotaSaidaOstreva.h"

#include <algorithm>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kResumo = "#,###,##0.00";
constexpr int kPrimeiraLinhaItens = 28;
// The body's last line: the totals start at 45; line 43 holds the invoice's observations.
constexpr int kUltimaLinhaCorpo = 44;
constexpr int kUltimaLinhaCorpoComObservacoes = 42;

using impressao::Campo;
using impressao::Numero;
// A flag of the order category the header may not carry: its value when the
// column is there (null reads 0), else what an ordinary category means.
double Sinal(const NotaAtual& n, const char* coluna, double semColuna) {
  return n.nota.FindField(coluna) ? n.Valor(coluna) : semColuna;
}
std::string Moeda(double v) { return Mascara(kMoeda, v); }
std::string Resumo(double v) { return AlinhaDireita(Mascara(kResumo, v), 12); }

// The product rows with each product's NCM code and the products' total, over
// the item text the billing method chooses, so every method prints its NCM.
std::string SqlItens(const std::string& itens) {
  return "SELECT X.*, (SELECT MAX(CF.CODIGO_NCM) FROM TALVO_VEN.PRODUTO PN"
         "  JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PN.ID_CLASSIFICACAO_FISCAL"
         " WHERE PN.CODIGO_PRODUTO = X.CODIGO_PRODUTO) CODIGO_NCM,"
         " NVL(SUM(X.TOTAL_ITEM) OVER (), 0) TOTAL_PRODUTOS_ITENS FROM (" +
         itens + "\n) X ORDER BY X.CODIGO_PRODUTO";
}

// Characters 1 to 3*largura of a text joined into one line, each non-empty
// piece at column 9 from the current line on.
void Observacao(print::ImpressoraMatricial& rd, int& linha, const std::string& texto, int largura) {
  for (const std::string& p : Pecas(JuntaLinhas(texto), largura, 3))
    if (!p.empty()) rd.Imp(linha++, 9, p);
}

// The lines a note takes.
int LinhasObservacao(const std::string& texto, int largura) {
  int n = 0;
  for (const std::string& p : Pecas(JuntaLinhas(texto), largura, 3)) n += !p.empty();
  return n;
}

// The discount subtotal's first line, by the body's size (ten items as eleven), never on a line an
// item took.
int LinhaSubtotal(int itens) {
  return std::max(itens < 10 ? 35 : itens <= 12 ? 36 : 37, kPrimeiraLinhaItens + itens);
}

void Compoe(NotaAtual& n, const std::string& calculo) {
  print::ImpressoraMatricial& rd = n.rd;
  TF_Nota_Faturada& f = n.f;
  db::Connection& sessao = DataModule_Library->Database1.Session();
  const db::Value chave = n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  const db::Value empresa = n.nota.FieldByName("CODIGO_EMPRESA").Value();
  const double codigoEmpresa = n.Valor("CODIGO_EMPRESA");
  const std::string numero = Mascara("000000", n.numero);

  // The items first: an invoice the form cannot hold prints nothing.
  const bool metodoC = calculo == "METODO_C" || calculo == "METODO_F";
  db::Query i(&DataModule_Library->Database1);
  i.SQL().SetText(SqlItens(metodoC ? f.Q_Item_Nota_MetodoC.SQL().Text() : f.Q_Item_Nota.SQL().Text()));
  i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  i.Open();
  if (i.RecordCount() > kItensOstreva) Recusa("A nota possui mais itens que o permitido!");

  // The ICMS notes, read now: the body must fit above the totals before anything prints.
  f.Q_Observacao.Close();
  const bool marchant = (f.Q_VerificaMarchant.Active() && !f.Q_VerificaMarchant.IsEmpty() &&
                         Numero(f.Q_VerificaMarchant, "QUANTIDADE") > 0) ||
                        (f.Q_VerificaDistribuicao.Active() && !f.Q_VerificaDistribuicao.IsEmpty() &&
                         Numero(f.Q_VerificaDistribuicao, "QUANTIDADE") > 0);
  f.Q_Observacao.SQL().SetText(marchant ? f.Q_ObservacaoMarchant.SQL().Text() : f.Q_Observacao_MetodoC.SQL().Text());
  f.Q_Observacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_Observacao.Open();
  {
    const int quantos = i.RecordCount();
    int fim = kPrimeiraLinhaItens + quantos;  // the first line below the body so far
    if (n.Valor("DESCONTO_PROMOCIONAL") > 0) fim = LinhaSubtotal(quantos) + 4;
    fim = std::max(quantos <= 12 ? 39 : 41, fim);
    if (!n.Nulo("OBSERVACOES_CORPO")) fim += LinhasObservacao(n.Texto("OBSERVACOES_CORPO"), 150);
    for (db::Query& o = f.Q_Observacao; !o.Eof(); o.Next()) fim += LinhasObservacao(Campo(o, "OBSERVACAO"), 139);
    f.Q_Observacao.First();
    const int ultima = n.Nulo("OBSERVACOES") ? kUltimaLinhaCorpo : kUltimaLinhaCorpoComObservacoes;
    if (fim - 1 > ultima) Recusa("A nota possui mais itens que o permitido!");
  }

  // The session's current company decides the exit mark, the seal line, the columns and the tax block.
  f.Q_Parametros.Close();
  f.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
  f.Q_Parametros.Open();
  const db::Query& p = f.Q_Parametros;
  const double tipoNota = Numero(p, "IMPRIME_TIPO_NOTA");
  const bool ipi = Numero(p, "IMPRIME_IPI_NOTA") == 1;
  const double imprimeFrete = Numero(p, "IMPRIME_FRETE_NOTA");
  const double percentualBase = Numero(p, "PERCENTUAL_BASE");
  const std::string ramo = RamoAtividadeEmpresa(codigoEmpresa);
  const bool soap = ramo == "SOAP";

  // Header.
  rd.ImpF(7, 148, numero, {print::expandido});
  if (tipoNota == 1 || tipoNota == 3) rd.Imp(8, 105, "XX");
  rd.ImpF(14, 5, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), {print::comp17});
  rd.Imp(14, 48, n.Texto("CODIGO_NATUREZA_OPERACAO"));
  rd.Imp(17, 5, n.Texto("NOME_CLIENTE"));
  const bool juridica = n.Texto("TIPO_PESSOA") == "J";
  rd.Imp(17, 115, DocumentoCliente(juridica ? "J" : "F", n.Texto("CGC_CLIENTE")));
  rd.Imp(17, 150, n.Data("DATA_EMISSAO"));
  rd.Imp(19, 5, n.Texto("ENDERECO_CLIENTE"));
  rd.Imp(19, 85, n.Texto("BAIRRO_CLIENTE"));
  rd.Imp(19, 128, n.Texto("CEP_CLIENTE"));
  rd.Imp(19, 150, n.Data("DATA_SAIDA"));
  rd.Imp(21, 5, n.Texto("CIDADE_CLIENTE"));
  rd.Imp(21, 70, n.Texto("FONE_CLIENTE"));
  rd.Imp(21, 98, n.Texto("UF_CLIENTE"));
  rd.Imp(21, 120, juridica ? n.Texto("INSCRICAO_ESTADUAL_CLIENTE") : std::string("ISENTO"));
  if (Numero(p, "UTILIZA_SELO_FISCAL") == 1)
    rd.Imp(24, 9, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.Texto("SELO_FISCAL"));

  // Items, in one of the two column sets.
  rd.Imp(26, 65, "NCM");
  int linha = kPrimeiraLinhaItens;
  int itens = 0;
  std::string tipoFrete;
  double totalProdutos = 0;
  for (i.First(); !i.Eof(); i.Next(), ++linha, ++itens) {
    tipoFrete = Campo(i, "TIPO_FRETE");
    totalProdutos = Numero(i, "TOTAL_PRODUTOS_ITENS");
    rd.Imp(linha, 5, RetRec(Mascara("#######", Numero(i, "CODIGO_PRODUTO")), 7));
    rd.Imp(linha, 15, Copia(Campo(i, "DESCRICAO"), 1, 40));
    rd.Imp(linha, 60, RetRec(Campo(i, "CODIGO_NCM"), 8));
    rd.Imp(linha, ipi ? 70 : 77, RetRec(Mascara("#,###,###.000", Numero(i, "PESO_LIQUIDO")), 12));
    rd.Imp(linha, ipi ? 86 : 92, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd.Imp(linha, ipi ? 92 : 97, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    rd.Imp(linha, ipi ? 95 : 105, RetRec(Mascara("00#.###", Numero(i, "QUANTIDADE")), 7));
    rd.Imp(linha, ipi ? 103 : 121, RetRec(Moeda(Numero(i, "VALOR_UNITARIO")), 10));
    rd.Imp(linha, ipi ? 127 : 147, RetRec(Moeda(Numero(i, "TOTAL_ITEM")), 10));
    rd.Imp(linha, ipi ? 142 : 159, Mascara("##0.00", Numero(i, "ALIQUOTA_ICMS")));
    if (ipi) {
      rd.Imp(linha, 148, Mascara("##0.00", Numero(i, "ALIQUOTA_IPI")));
      rd.Imp(linha, 154, AlinhaDireita(Mascara("##0.00", Numero(i, "VALOR_IPI")), 8));
    }
  }

  // Promotional-discount subtotal, moved down by the body's size (ten items as
  // eleven), and never on a line an item took.
  const double desconto = n.Valor("DESCONTO_PROMOCIONAL");
  int livre = linha;  // the first line below what is printed
  if (desconto > 0) {
    int l = LinhaSubtotal(itens);
    rd.Imp(l, 121, "SUBTOTAL.........: ");
    rd.Imp(l++, 147, RetRec(Moeda(totalProdutos), 10));
    rd.Imp(l, 121, "DESCONTO (" + Mascara("##0.00", desconto) + "%) :");
    rd.Imp(l++, 147, RetRec(Moeda(db::RoundSignificant(totalProdutos * desconto / 100)), 10));
    rd.Imp(l++, 147, "................. ");
    rd.Imp(l, 121, "VALOR TOTAL......: ");
    rd.Imp(l, 147, RetRec(Moeda(n.Valor("VALOR_TOTAL")), 10));
    livre = l + 1;
  }

  // Notes: the body observation in pieces of 150, the ICMS groups' in pieces of 139.
  linha = std::max(itens <= 12 ? 39 : 41, livre);
  if (!n.Nulo("OBSERVACOES_CORPO")) Observacao(rd, linha, n.Texto("OBSERVACOES_CORPO"), 150);
  for (db::Query& o = f.Q_Observacao; !o.Eof(); o.Next()) Observacao(rd, linha, Campo(o, "OBSERVACAO"), 139);

  f.Q_Frete.Close();
  f.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete);
  f.Q_Frete.Open();
  f.Q_PesoNota.Close();
  f.Q_PesoNota.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_PesoNota.Open();
  f.Q_PesquisaEmpresa.Close();
  f.Q_PesquisaEmpresa.ParamByName("codigo_empresa").SetValue(empresa);
  f.Q_PesquisaEmpresa.ParamByName("sequencial_nota_saida").SetValue(chave);
  f.Q_PesquisaEmpresa.Open();
  const double frete = n.Valor("FRETE");
  const double aliquotaFrete = f.Q_Frete.IsEmpty() ? 0 : Numero(f.Q_Frete, "ALIQUOTA_ICMS");
  const double icmsFrete = db::RoundSignificant(aliquotaFrete * frete / 100);

  if (!n.Nulo("OBSERVACOES")) rd.Imp(43, 45, n.Texto("OBSERVACOES"));

  // Totals: outside the "SOAP" branch a substitution base leaves the own ICMS boxes at zero.
  const double serosa = Sinal(n, "CATEGORIA_SEROSA", 0);
  const bool semIcmsProprio = n.Valor("BASE_ICMS_SUBSTITUICAO") > 0 && !soap;
  rd.Imp(45, 26, semIcmsProprio ? std::string("0,00") : Moeda(n.Valor("BASE_ICMS")));
  rd.Imp(45, 60, semIcmsProprio || Sinal(n, "DESTACA_ICMS", 1) != 1 ? std::string("0,00")
                                                                      : Moeda(n.Valor("IMPOSTO_ICMS")));
  rd.Imp(45, 85, Moeda(n.Valor("BASE_ICMS_SUBSTITUICAO")));
  rd.Imp(45, ipi ? 116 : 120, Moeda(n.Valor("IMPOSTO_ICMS_SUBSTITUICAO")));
  rd.Imp(45, 148, Moeda(n.Valor("TOTAL_PRODUTOS")));
  rd.Imp(47, 26, serosa == 1 ? Moeda(frete) : std::string("0,00"));
  rd.Imp(47, 60, "0,00");
  rd.Imp(47, 85, Moeda(n.Valor("DESPESAS_ACESSORIAS")));
  rd.Imp(47, ipi ? 116 : 120, Moeda(n.Valor("VALOR_TOTAL_IPI")));
  rd.Imp(47, 148, Moeda(n.Valor("VALOR_TOTAL")));

  // Carrier and volumes.
  rd.Imp(50, 9, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  rd.Imp(50, 94, n.Texto("TIPO_FRETE"));
  rd.ImpF(50, 103, n.Texto("PLACA_VEICULO"), {print::comp12});
  rd.Imp(50, 138, n.Texto("CGC_TRANSPORTADORA"));
  rd.Imp(52, 9, n.Texto("ENDERECO_TRANSPORTADORA"));
  rd.Imp(52, 79, n.Texto("CIDADE_TRANSPORTADORA"));
  rd.Imp(52, 124, n.Texto("UF_TRANSPORTADORA"));
  rd.Imp(52, 138, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  rd.Imp(54, 20, n.Texto("QUANTIDADE_VOLUMES"));
  const std::string especie = n.Texto("ESPECIE_VOLUMES");
  rd.Imp(54, 34, especie.find_first_not_of(" \t\r\n") == std::string::npos ? std::string("DIVERSOS") : especie);
  rd.Imp(54, 130, Mascara("###.000", n.Valor("PESO_BRUTO")));
  const double pesoItens = f.Q_PesoNota.IsEmpty() ? 0.0 : Numero(f.Q_PesoNota, "PESO_LIQUIDO");
  rd.Imp(54, 152, Mascara("###.000", pesoItens > 0 ? pesoItens : n.Valor("PESO_LIQUIDO")));

  // Tax block from line 57: the ICMS summary per nature of operation, or the freight service's ICMS.
  if (percentualBase == 0) {
    rd.Imp(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    linha = 57;
    db::Query& r = f.Q_Resumo;
    r.Close();
    r.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
    r.Open();
    const bool freteNaBase = imprimeFrete == 1 || serosa == 1;
    const bool reduz = freteNaBase && !(Sinal(n, "CALCULA_ICMS_SOBRE_FRETE", 1) == 0 && serosa == 1);
    for (; !r.Eof(); r.Next()) {
      ++linha;
      const double base = Numero(r, "BASE_CALCULO");
      const double icms = Numero(r, "IMPOSTO_DEBITADO");
      rd.Imp(linha, 10, AlinhaDireita(Campo(r, "CODIGO_NATUREZA_OPERACAO"), 7));
      rd.Imp(linha, 19, Resumo(reduz ? db::RoundSignificant(base - frete) : base));
      rd.Imp(linha, 32, AlinhaEsquerda(Campo(r, "OBSERVACAO"), 22));
      rd.Imp(linha, 57, Resumo(reduz ? db::RoundSignificant(icms - icmsFrete) : icms));
      rd.Imp(linha, 74, Mascara("##0.00", Numero(r, "ALIQUOTA")));
    }
    if (freteNaBase) {
      ++linha;
      rd.Imp(linha, 10, "Base Cálculo FRETE:");
      rd.Imp(linha, 30, AlinhaDireita(Mascara("##,##0.00", frete), 9));
      rd.Imp(linha, 42, "Valor ICMS Frete:");
      rd.Imp(linha, 58, AlinhaDireita(Mascara("##,##0.00", icmsFrete), 9));
      rd.Imp(linha, 67, " Aliq:");
      rd.Imp(linha, 74, Mascara("##0.00", aliquotaFrete));
    }
  } else if (percentualBase > 0 && imprimeFrete == 1) {
    rd.Imp(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    rd.Imp(58, 10, "VALOR DA PRESTACAO R$        " + Resumo(frete));
    linha = 58;
    const db::Query& e = f.Q_PesquisaEmpresa;
    if (!e.IsEmpty() && Campo(e, "UF_EMPRESA") != Campo(e, "UF_NOTA")) {
      const double base = db::RoundSignificant(percentualBase * frete / 100);
      rd.Imp(++linha, 10, "BASE DE CALCULO    R$        " + Resumo(base));
      rd.Imp(++linha, 10, "ICMS A SER RETIDO  R$        " + Resumo(db::RoundSignificant(base * aliquotaFrete / 100)));
    }
    ++linha;
    if (Campo(f.Q_Nota_Fiscal, "TIPO_FRETE") != "F")
      rd.Imp(linha, 10, "RESPONSAVEL PELO ICMS - ZEMBRA EXPORT. DE ALIM. E LOGISTICA LTDA");
  }

  // Company 6 states its ICMS base below the block.
  if (codigoEmpresa == 6) {
    const db::Value base = sessao.QueryValue(
        "SELECT SUM(T.BASE_CALCULO) BASE_CALCULO FROM TALVO_MAT.NOTA_SAIDA N, TALVO_FIS.TRIBUTACAO_SAIDA T"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = 1"
        "   AND N.CODIGO_EMPRESA = 6 AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
        " HAVING SUM(T.IMPOSTO_DEBITADO) > 0",
        {{"sequencial_nota_saida", chave}});
    if (!base.IsNull()) rd.Imp(++linha, 10, "BASE ICMS(R$ " + Mascara("##,###,##0.00", base.AsFloat()) + ")");
  }

  // Footer texts and the order line.
  if (soap) {
    rd.Imp(++linha, 10, "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
    rd.Imp(++linha, 10, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278");
    rd.Imp(++linha, 10, "DO RICMS.");
  }
  rd.Imp(++linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
  // The order's sales region and date, as the header query delivers them.
  ++linha;
  rd.Imp(linha, 10, "Pedido No. - " + n.Texto("NUMERO_PEDIDO"));
  rd.Imp(linha, 33, " - " + n.Texto("SEQUENCIAL_REGIAO_VENDA"));
  rd.Imp(linha, 38, " - " + n.Data("DATA_PEDIDO"));

  if (codigoEmpresa == 60) rd.Imp(69, 115, "Pedido No. - " + n.Texto("NUMERO_PEDIDO"));
  rd.ImpF(68, 107, numero, {print::expandido});
}

void Imprime(TF_Nota_Faturada& f) {
  print::ImpressoraMatricial& rd = f.RDprint;
  db::Database& banco = DataModule_Library->Database1;
  const std::string calculo = [] {
    const db::Value v = LeConfiguracao("calculo_faturamento");
    return v.IsNull() ? std::string() : v.AsString();
  }();

  // Nothing is opened or read before the clerk confirms the print dialog.
  if (!f.PrintDialog1->Execute()) return;
  impressao::AplicaDialogoImpressao(*f.PrintDialog1, rd);

  impressao::Execucao e;
  e.pagina.linhas = 72;
  e.pagina.colunas = 170;
  e.pagina.lpp = print::TamanhoLPP::Seis;
  e.pagina.fonte = print::FonteTamanho::S20cpp;
  e.setup = false;
  impressao::Numeracao numeracao(banco);
  e.numeracao = &numeracao;

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  q.SQL().SetText(f.sql_impressao);
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();

  TF_Nota_Faturada* form = &f;
  const bool formulario = f.controla_formulario > 0;
  double proximo = f.numero_nota_inicial;  // the form's numbers, one per invoice written back
  try {
    impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
      NotaAtual n{f, rd, q};
      n.preview = rd.OpcoesPreview.Preview;
      n.reimpressao = q.FieldByName("SITUACAO").AsString() == "I";
      if (n.reimpressao)
        n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      else if (formulario)
        n.numero = proximo++;
      else
        n.numero = numeracao.Proximo(q.FieldByName("CODIGO_EMPRESA").AsFloat());
      if (!formulario && !n.reimpressao) f.numero_nota_inicial = n.numero;
      Compoe(n, calculo);
      if (n.reimpressao) return {};
      const db::Value chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
      const db::Value pedido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
      const db::Value empresa = q.FieldByName("CODIGO_EMPRESA").Value();
      const db::Value serie = q.FieldByName("SERIE_CATEGORIA").Value();
      const db::Value especie = q.FieldByName("ESPECIE_CATEGORIA").Value();
      const double numero = n.numero;
      return [form, chave, pedido, empresa, serie, especie, formulario, numero](db::Connection&) {
        TAtualizacaoNota& a = form->Q_Atualiza_NotaC;
        a.ParamByName("nota").SetValue(db::Value(numero));
        a.ParamByName("empresa").SetValue(empresa);
        a.ParamByName("sequencial_pedido").SetValue(pedido);
        a.ParamByName("sequencial_nota_saida").SetValue(chave);
        a.ParamByName("serie").SetValue(serie);
        a.ParamByName("especie").SetValue(especie);
        a.ExecSQL();
        if (formulario) form->numero_nota_inicial = numero + 1;
      };
    });
  } catch (...) {
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace

void ImprimeNotaSaidaOstreva(void* formulario) { Imprime(FormDoArgumento(formulario)); }

void RegistraLayoutNotaSaidaOstreva() {
  RegistraLayoutImpressao("ImprimeNotaSaidaOstreva", TipoImpressao::NotaSaida, &ImprimeNotaSaidaOstreva);
}
