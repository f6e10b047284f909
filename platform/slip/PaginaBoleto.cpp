#include "platform/slip/PaginaBoleto.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

#include "platform/slip/Bancos.h"
#include "platform/slip/BarrasI25.h"
#include "platform/slip/Titulo.h"

namespace slip {

namespace {

const QString kFonte = QStringLiteral("DejaVu Sans");
const QString kData = QStringLiteral("dd/MM/yyyy");

QString Dinheiro(const Moeda& m) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m.AsFloat(), 'f', 2);
}

QString Documento(const Pessoa& p) {
  QString d = SomenteDigitos(p.NumeroCPFCGC);
  if (d.isEmpty()) return QString();
  if (p.TipoInscricao == tiPessoaFisica && d.right(11).size() == 11 &&
      d.left(d.size() - 11).count(QLatin1Char('0')) == d.size() - 11) {
    d = d.right(11);
    return QStringLiteral("CPF: %1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
  }
  if (d.size() >= 14 && d.left(d.size() - 14).count(QLatin1Char('0')) == d.size() - 14) {
    d = d.right(14);
    return QStringLiteral("CNPJ: %1.%2.%3/%4-%5")
        .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
  }
  return (p.TipoInscricao == tiPessoaFisica ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) +
         p.NumeroCPFCGC.trimmed();
}

QString EnderecoLinha(const Endereco& e) {
  QStringList parts;
  QString rua = e.Rua.trimmed();
  if (!e.Numero.trimmed().isEmpty()) rua += QStringLiteral(", ") + e.Numero.trimmed();
  if (!rua.isEmpty()) parts << rua;
  if (!e.Complemento.trimmed().isEmpty()) parts << e.Complemento.trimmed();
  if (!e.Bairro.trimmed().isEmpty()) parts << e.Bairro.trimmed();
  return parts.join(QStringLiteral(" - "));
}

QString CidadeLinha(const Endereco& e) {
  QString s;
  if (!e.CEP.trimmed().isEmpty()) s = QStringLiteral("CEP: ") + e.CEP.trimmed() + QStringLiteral(" ");
  s += e.Cidade.trimmed();
  if (!e.Estado.trimmed().isEmpty()) s += QStringLiteral(" / ") + e.Estado.trimmed();
  return s.trimmed();
}

class Pintor {
public:
  Pintor(QPainter& p) : p_(p), k_(p.device()->logicalDpiX() / 25.4) {
    p_.setPen(QPen(Qt::black, 0.2 * k_));
  }

  QRectF R(double x, double y, double w, double h) const { return QRectF(x * k_, y * k_, w * k_, h * k_); }

  // One line of text; too long, it is cut with an ellipsis, or, with
  // encolhe, set smaller until it fits (numbers that must stay whole).
  void Texto(double x, double y, double w, double h, const QString& s, double pt, bool bold = false,
             Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, bool encolhe = false) {
    QFont f(kFonte);
    f.setPointSizeF(pt);
    f.setBold(bold);
    // No shaping, so no ligatures: the PDF's text reads back as typed
    // ("fi", not one ligature glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    QRectF r = R(x, y, w, h);
    while (encolhe && pt > 5 && QFontMetricsF(f, p_.device()).horizontalAdvance(s) > r.width()) {
      pt -= 0.25;
      f.setPointSizeF(pt);
    }
    p_.setFont(f);
    QString t = QFontMetricsF(f, p_.device()).elidedText(s, Qt::ElideRight, r.width());
    p_.drawText(r, a, t);
  }

  // A labelled box: the label small at the top, the value below it.
  void Campo(double x, double y, double w, double h, const QString& rotulo, const QString& valor,
             bool direita = false, bool negrito = false) {
    p_.drawRect(R(x, y, w, h));
    Texto(x + 0.8, y + 0.2, w - 1.6, 2.6, rotulo, 5.5);
    Texto(x + 0.8, y + 2.8, w - 1.6, h - 3.0, valor, 8, negrito,
          (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }

  void Linhas(double x, double y, double w, double h, const QStringList& linhas, double pt) {
    double lh = pt * 0.3528 * 1.25;  // points to mm, with leading
    int max = static_cast<int>(h / lh);
    for (int i = 0; i < linhas.size() && i < max; ++i) Texto(x, y + i * lh, w, lh, linhas[i], pt);
  }

  void Corte(double y) {
    p_.save();
    p_.setPen(QPen(Qt::black, 0.2 * k_, Qt::DashLine));
    p_.drawLine(QPointF(10 * k_, y * k_), QPointF(200 * k_, y * k_));
    p_.restore();
    Texto(10, y - 3, 190, 3, QStringLiteral("Corte na linha pontilhada"), 5.5, false, Qt::AlignRight | Qt::AlignVCenter);
  }

  void Cabecalho(double y, const QString& banco, const QString& bancoDigito, const QString& direita,
                 double ptDireita) {
    Texto(10, y, 45, 9, NomeBanco(banco), 12, true);
    p_.drawLine(QPointF(55 * k_, (y + 1) * k_), QPointF(55 * k_, (y + 9) * k_));
    p_.drawLine(QPointF(75 * k_, (y + 1) * k_), QPointF(75 * k_, (y + 9) * k_));
    Texto(55, y, 20, 9, bancoDigito, 13, true, Qt::AlignCenter);
    Texto(77, y, 123, 9, direita, ptDireita, true, Qt::AlignRight | Qt::AlignVCenter, true);
    p_.drawLine(QPointF(10 * k_, (y + 9) * k_), QPointF(200 * k_, (y + 9) * k_));
  }

  QPainter& painter() { return p_; }

private:
  QPainter& p_;
  double k_;
};

}  // namespace

void PintaBoleto(QPainter& p, const Titulo& t) {
  const ResultadoCodigoBarra cb = t.CodigoBarra();
  const CamposBanco c = t.Campos();
  const Layout layout = t.LayoutDoBanco();
  const QString banco = CodigoBanco3(t.Cedente.ContaBancaria.Banco.Codigo);
  const bool cnr = layout == Layout::NaoRegistrada399;
  const QString sBenef = cnr ? QStringLiteral("Cedente") : QStringLiteral("Beneficiário");
  const QString sPagador = cnr ? QStringLiteral("Sacado") : QStringLiteral("Pagador");
  const QString sCodigo = cnr ? QStringLiteral("Código do Cedente")
                              : QStringLiteral("Agência / Código do Beneficiário");
  const QString vencimento = t.DataVencimento.isValid() ? t.DataVencimento.toString(kData)
                                                        : QStringLiteral("Contra Apresentação");
  const QString valor = Dinheiro(t.ValorDocumento);
  Moeda deducao;
  deducao.DezMilesimos = t.ValorAbatimento.DezMilesimos + t.ValorDescontoAbatimento.DezMilesimos +
                         t.DescontoAbatimento.DezMilesimos;
  const QString sDeducao = deducao.Zero() ? QString() : Dinheiro(deducao);
  const QString nomeCedente =
      (t.Cedente.Nome.trimmed().isEmpty() ? t.Cedente.RazaoSocial : t.Cedente.Nome).trimmed();
  const QString cedenteDoc = Documento(t.Cedente);
  QString enderecoCedente = t.Cedente.EnderecoCedente.trimmed();
  if (enderecoCedente.isEmpty() || cnr) {
    QString e = EnderecoLinha(t.Cedente.Endereco);
    QString cid = CidadeLinha(t.Cedente.Endereco);
    if (!cid.isEmpty()) e += (e.isEmpty() ? QString() : QStringLiteral(" - ")) + cid;
    if (!e.isEmpty()) enderecoCedente = e;
  }
  const QString pagador = t.Sacado.Nome.trimmed() +
                          (Documento(t.Sacado).isEmpty() ? QString() : QStringLiteral(" - ") + Documento(t.Sacado));
  const QStringList instrucoes = t.InstrucoesImpressas();
  const QString carteira = t.Carteira.trimmed().isEmpty() ? c.CarteiraImpressa : t.Carteira.trimmed();

  Pintor g(p);

  // Payer's receipt.
  double y = 10;
  g.Cabecalho(y, banco, c.BancoComDigito,
              t.Cedente.LinhaDigitavelRecibPagador == 1 ? cb.LinhaDigitavel
                                                        : QStringLiteral("Recibo do ") + sPagador,
              t.Cedente.LinhaDigitavelRecibPagador == 1 ? 9.5 : 9);
  y += 10;
  g.Campo(10, y, 100, 9, sBenef, nomeCedente + (cedenteDoc.isEmpty() ? QString() : QStringLiteral(" - ") + cedenteDoc));
  g.Campo(110, y, 45, 9, sCodigo, c.AgenciaCodigoCedente);
  g.Campo(155, y, 45, 9, QStringLiteral("Nosso Número"), c.NossoNumeroImpresso, true);
  y += 9;
  g.Campo(10, y, 100, 9, sPagador, t.Sacado.Nome.trimmed());
  g.Campo(110, y, 45, 9, QStringLiteral("CPF/CNPJ do ") + sPagador, Documento(t.Sacado));
  g.Campo(155, y, 45, 9, QStringLiteral("Vencimento"), vencimento, true, true);
  y += 9;
  g.Campo(10, y, 40, 9, QStringLiteral("Número do Documento"), t.NumeroDocumento);
  g.Campo(50, y, 20, 9, QStringLiteral("Espécie Doc."), SiglaEspecie(t.EspecieDocumento));
  g.Campo(70, y, 40, 9, QStringLiteral("Data do Documento"), t.DataDocumento.toString(kData));
  g.Campo(110, y, 20, 9, QStringLiteral("Carteira"), carteira);
  g.Campo(130, y, 25, 9, QStringLiteral("Espécie"), QStringLiteral("R$"));
  g.Campo(155, y, 45, 9, QStringLiteral("(=) Valor do Documento"), valor, true, true);
  y += 9;
  g.Campo(10, y, 38, 9, QStringLiteral("(-) Desconto / Abatimento"), sDeducao, true);
  g.Campo(48, y, 38, 9, QStringLiteral("(-) Outras Deduções"), QString());
  g.Campo(86, y, 38, 9, QStringLiteral("(+) Mora / Multa"), QString());
  g.Campo(124, y, 31, 9, QStringLiteral("(+) Outros Acréscimos"), QString());
  g.Campo(155, y, 45, 9, QStringLiteral("(=) Valor Cobrado"), QString());
  y += 9;
  g.painter().drawRect(g.R(10, y, 190, 24));
  g.Texto(10.8, y + 0.2, 100, 2.6, QStringLiteral("Demonstrativo / Instruções"), 5.5);
  QStringList demonstrativo = instrucoes;
  if (layout == Layout::Banestes021)
    demonstrativo.prepend(QStringLiteral("Chave ASBACE: ") + c.CampoLivre);
  if (cnr && !enderecoCedente.isEmpty())
    demonstrativo.prepend(QStringLiteral("Endereço do cedente: ") + enderecoCedente);
  g.Linhas(11, y + 3, 188, 20.5, demonstrativo, 7);
  y += 24;
  g.Texto(120, y, 80, 3, QStringLiteral("Autenticação Mecânica"), 6, false, Qt::AlignRight | Qt::AlignVCenter);
  if (layout == Layout::Caixa104)
    g.Linhas(10, y + 3.5, 190, 7,
             {QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
              QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 - "
                             "Ouvidoria: 0800 725 7474 - caixa.gov.br")},
             6);
  g.Corte(102);

  // Delivery receipt, when the payee asks for it.
  if (t.ImprimeComprovanteEntrega == aSim) {
    y = 106;
    g.Cabecalho(y, banco, c.BancoComDigito, QStringLiteral("Comprovante de Entrega"), 9);
    y += 10;
    g.Campo(10, y, 100, 9, sBenef, nomeCedente);
    g.Campo(110, y, 45, 9, QStringLiteral("Nosso Número"), c.NossoNumeroImpresso, true);
    g.Campo(155, y, 45, 9, QStringLiteral("Vencimento"), vencimento, true);
    y += 9;
    g.Campo(10, y, 100, 9, sPagador, t.Sacado.Nome.trimmed());
    g.Campo(110, y, 45, 9, QStringLiteral("Número do Documento"), t.NumeroDocumento);
    g.Campo(155, y, 45, 9, QStringLiteral("(=) Valor do Documento"), valor, true);
    y += 9;
    g.Campo(10, y, 60, 10, QStringLiteral("Recebi(emos) o boleto com as características acima"), QString());
    g.Campo(70, y, 40, 10, QStringLiteral("Data"), QStringLiteral("____/____/______"));
    g.Campo(110, y, 90, 10, QStringLiteral("Assinatura"), QString());
    g.Corte(150);
  }

  // Compensation slip.
  y = 168;
  g.Cabecalho(y, banco, c.BancoComDigito, cb.LinhaDigitavel, 10.5);
  y += 10;
  g.Campo(10, y, 145, 8, QStringLiteral("Local de Pagamento"), t.LocalPagamento);
  g.Campo(155, y, 45, 8, QStringLiteral("Vencimento"), vencimento, true, true);
  y += 8;
  p.drawRect(g.R(10, y, 145, 9));
  g.Texto(10.8, y + 0.2, 140, 2.6, sBenef, 5.5);
  g.Texto(10.8, y + 2.7, 143, 3.2,
          nomeCedente + (cedenteDoc.isEmpty() ? QString() : QStringLiteral(" - ") + cedenteDoc), 7.5);
  g.Texto(10.8, y + 5.7, 143, 3.0, enderecoCedente, 6.5);
  g.Campo(155, y, 45, 9, sCodigo, c.AgenciaCodigoCedente, true);
  y += 9;
  g.Campo(10, y, 30, 8, QStringLiteral("Data do Documento"), t.DataDocumento.toString(kData));
  g.Campo(40, y, 35, 8, QStringLiteral("Nº do Documento"), t.NumeroDocumento);
  g.Campo(75, y, 20, 8, QStringLiteral("Espécie Doc."), SiglaEspecie(t.EspecieDocumento));
  g.Campo(95, y, 15, 8, QStringLiteral("Aceite"), t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N"));
  g.Campo(110, y, 45, 8, QStringLiteral("Data Processamento"),
          (t.DataProcessamento.isValid() ? t.DataProcessamento.date() : QDate::currentDate()).toString(kData));
  g.Campo(155, y, 45, 8, cnr ? QStringLiteral("Nosso Número / Número do Documento") : QStringLiteral("Nosso Número"),
          c.NossoNumeroImpresso, true);
  y += 8;
  const QString usoBanco = t.Cedente.ContaBancaria.UsoBanco.trimmed();
  const QString cip = t.Cedente.ContaBancaria.CIP.trimmed();
  g.Campo(10, y, 30, 8, QStringLiteral("Uso do Banco"), usoBanco);
  g.Campo(40, y, 20, 8, cip.isEmpty() ? QStringLiteral("Carteira") : QStringLiteral("Carteira / CIP"),
          cip.isEmpty() ? carteira : carteira + QStringLiteral(" / ") + cip);
  g.Campo(60, y, 15, 8, QStringLiteral("Espécie"), QStringLiteral("R$"));
  g.Campo(75, y, 35, 8, QStringLiteral("Quantidade"), QString());
  g.Campo(110, y, 45, 8, QStringLiteral("Valor"), QString());
  g.Campo(155, y, 45, 8, QStringLiteral("(=) Valor do Documento"), valor, true, true);
  y += 8;
  p.drawRect(g.R(10, y, 145, 40));
  g.Texto(10.8, y + 0.2, 140, 2.6,
          QStringLiteral("Instruções (todas as informações deste boleto são de exclusiva responsabilidade do ") +
              sBenef.toLower() + QStringLiteral(")"),
          5.5);
  g.Linhas(11, y + 3.2, 143, 36.5, instrucoes, 7);
  g.Campo(155, y, 45, 8, QStringLiteral("(-) Desconto / Abatimento"), sDeducao, true);
  g.Campo(155, y + 8, 45, 8, QStringLiteral("(-) Outras Deduções"), QString());
  g.Campo(155, y + 16, 45, 8, QStringLiteral("(+) Mora / Multa"), QString());
  g.Campo(155, y + 24, 45, 8, QStringLiteral("(+) Outros Acréscimos"), QString());
  g.Campo(155, y + 32, 45, 8, QStringLiteral("(=) Valor Cobrado"), QString());
  y += 40;
  p.drawRect(g.R(10, y, 190, 18));
  g.Texto(10.8, y + 0.2, 60, 2.6, sPagador, 5.5);
  QStringList pagadorLinhas{pagador, EnderecoLinha(t.Sacado.Endereco), CidadeLinha(t.Sacado.Endereco)};
  if (!t.SacadoAvalista.Nome.trimmed().isEmpty()) {
    QString doc = Documento(t.SacadoAvalista);
    pagadorLinhas << (cnr ? QStringLiteral("Sacador/Avalista: ") : QStringLiteral("Beneficiário final / Sacador Avalista: ")) +
                         t.SacadoAvalista.Nome.trimmed() + (doc.isEmpty() ? QString() : QStringLiteral(" - ") + doc);
  }
  g.Linhas(11, y + 3, 188, 15, pagadorLinhas, 7);
  y += 19;
  // 103 mm x 13 mm: narrow module of about 0.25 mm, as the interbank rules ask.
  DesenhaI25(p, g.R(12, y, 103, 13), cb.Codigo);
  g.Texto(120, y, 80, 3, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), 6, true,
          Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace slip
