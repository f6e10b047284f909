#include "printing/CertificadoItens.h"

#include <utility>

#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado {

ItensCertificado::ItensCertificado(TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo, AreaItens area, Bloco bloco)
    : f(dialogo), linha(area.primeiraLinha), area_(area), bloco_(std::move(bloco)) {}

void ItensCertificado::ImprimeItens(const Item& item) {
  db::Query& r = f.Q_Relatorio;
  r.First();
  consignatario = Txt(r, "CONSIGNATARIO");
  destino = Txt(r, "DESTINO");
  linha = area_.primeiraLinha;
  somaQuantidade = somaPeso = 0;
  while (!r.Eof()) {
    if (Cheia()) QuebraPagina(Continua::UltimoItem);
    item(linha);
    // Kept to the decimals the database sums in.
    somaQuantidade = db::RoundSignificant(somaQuantidade + Num(r, "QUANTIDADE"));
    somaPeso = db::RoundSignificant(somaPeso + Num(r, "PESO"));
    r.Next();
    ultimaLinha = linha;
    ++linha;
    // The first row's values, not the current one's: the DIVERSOS decision
    // compares the first row with the rows after it.
    f.Consignatario_Ini = consignatario;
    f.Destino_Ini = destino;
    f.Total_Quantidade = somaQuantidade;
    f.Total_Peso = somaPeso;
    f.VerificaDiversos();
  }
}

void ItensCertificado::QuebraPagina(Continua onde) {
  bloco_(*this);
  const int continua = onde == Continua::UltimoItem ? ultimaLinha : onde == Continua::OndeOBlocoPara ? linha : 0;
  linha = area_.primeiraLinha;
  if (continua > 0) ImprimeComprimido(f, continua, area_.colunaContinua, "CONTINUA...");
  f.RDprint1.Novapagina();
  somaQuantidade = somaPeso = 0;
}

void ItensCertificado::ImprimeLinhas(const std::vector<std::string>& linhas, int coluna, Continua onde,
                                     const std::string& preenchimento) {
  for (const std::string& l : linhas) {
    AntesDaLinha(onde);
    ImprimeComprimido(f, linha, coluna, l);
    ++linha;
  }
  if (preenchimento.empty()) return;
  for (; !Cheia(); ++linha) ImprimeComprimido(f, linha, coluna, preenchimento);
}

std::string PesoItem(double peso) { return AlinhaDireita(db::FormatFloat(",0.000", peso), 15); }
std::string QuantidadeItem(double quantidade) { return AlinhaDireita(db::FormatFloat(",0.00", quantidade), 10); }

void ImprimeComprimido(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, int linha, int coluna, const std::string& texto) {
  f.RDprint1.ImpF(linha, coluna, texto, {print::comp17});
}
void ImprimeNormal(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, int linha, int coluna, const std::string& texto) {
  f.RDprint1.ImpF(linha, coluna, texto, {print::normal});
}

bool ImprimeDadosEmpresa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  db::Query& q = f.Q_Verifica_Imprime_Dados;
  return q.Active() && !q.IsEmpty() && Num(q, "IMPRIME_DADOS_CERTIFICADO") == 1;
}

std::string TextoTransporte(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  const std::string meio = RetiraEspacos(f.edMeioTransporte->Text());
  const std::string placa = RetiraEspacos(f.edPlaca->Text());
  if (ImprimeDadosEmpresa(f)) {
    std::string t = "RODOVIARIO";
    if (!meio.empty()) t += " - " + f.edMeioTransporte->Text();
    if (!placa.empty()) t += " - " + f.edPlaca->Text();
    return t;
  }
  std::string t = meio.empty() ? std::string() : f.edMeioTransporte->Text();
  if (!placa.empty()) t = (t.empty() ? std::string("RODOVIARIO") : t) + " - " + f.edPlaca->Text();
  return t;
}

std::string TextoOrigem(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  db::Query& r = f.Q_Relatorio;
  if (ImprimeDadosEmpresa(f)) return Txt(r, "MARCA") + " - S.I.F " + Txt(r, "SIF");
  return Txt(r, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + f.EdtSif->Text();
}

std::string HoraLacre(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  const db::TDateTime t = f.DezeziDateTimeEdit3->Time();
  return t == 0 ? std::string() : db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, t);
}

std::string ConsignatarioBloco(const ItensCertificado& itens) {
  return itens.f.ImprimeDiversos ? std::string("DIVERSOS") : itens.consignatario;
}

std::string DestinoBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  return f.ImprimeDiversos ? std::string("DIVERSOS") : Txt(f.Q_Relatorio, "DESTINO");
}

std::string QuantidadeBloco(double quantidade) { return AlinhaDireita(db::FormatFloat(",0.000", quantidade), 9); }

void ImprimeDataHoje(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, int linha, int colunaDia, int colunaMes,
                     int colunaAno) {
  const db::TDateTime hoje = f.Hoje();
  ImprimeNormal(f, linha, colunaDia, db::FormatDateTime("dd", hoje));
  ImprimeNormal(f, linha, colunaMes, MesPorExtenso(db::DecodeDateTime(hoje).month));
  ImprimeNormal(f, linha, colunaAno, db::FormatDateTime("yy", hoje));
}

}  // namespace certificado
